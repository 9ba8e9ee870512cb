#pragma once

#include <QObject>
#include <QString>
#include <memory>

class ScreenController;

// The interstitial presenter: a screen asks it for an ad over itself; it shows the held interstitial, or
// starts a load and reports that none was ready.
class AdsMobFullAds final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AdsMobFullAds)
public:
    static AdsMobFullAds& shared();

    void showFullAds(const std::shared_ptr<ScreenController>& controller, const QString& adUnitID);

    // The screen of the latest request with an ad unit.
    std::shared_ptr<ScreenController> contoller;

private:
    AdsMobFullAds() = default;
};

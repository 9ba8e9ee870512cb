#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class ScreenController;

// The app-open presenter: offers the held app-open ad over a screen while it is fresh and the screen is not
// excluded; with no ad held, or an old one, it starts a load for that screen instead.
class ShowEngineOpenAds final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShowEngineOpenAds)
public:
    // A held ad this old or older is replaced instead of shown.
    static constexpr double maximumAdAgeHours = 4.0;

    static ShowEngineOpenAds& shared();

    // An empty ad unit changes nothing at all.
    void showAppOpenAd(const std::shared_ptr<ScreenController>& controller, const QString& adUnitID,
                       const QStringList& exculdeStringArray);
    // True when an entry of the list contains the screen's plain class name, or, for a non-empty list, when
    // the user default "LOGIN_STATUS" is set.
    bool isControllerExcluded(const QStringList& list, const ScreenController& controller) const;

    // The screen of the latest offer, over which the ad is shown; a placeholder screen until the first.
    std::shared_ptr<ScreenController> contoller;

private:
    ShowEngineOpenAds();
};

// The ad unit given to the latest offer; loads do not read it.
QString& appOpenAdUnitID();

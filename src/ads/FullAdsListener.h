#pragma once

#include <QObject>
#include <QString>
#include <memory>

class ScreenController;

// Hears how interstitial requests and dismissals went.
class FullAdsListenerProtocol {
public:
    virtual ~FullAdsListenerProtocol() = default;
    // An interstitial has just been presented.
    virtual void onFullAdsLoad() = 0;
    // A request found no interstitial ready; `controller` is the screen that asked.
    virtual void onFullAdsFailed(const QString& message,
                                 const std::shared_ptr<ScreenController>& controller) = 0;
    // An interstitial was dismissed; `controller` is the screen of the latest load.
    virtual void onFullAdClosed(const std::shared_ptr<ScreenController>& controller) = 0;
};

// The one route of interstitial events: it keeps the listener registered last, strongly.
class FullAdsListener final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullAdsListener)
public:
    static FullAdsListener& shared();

    // Writing it registers a listener in place of the one before.
    std::shared_ptr<FullAdsListenerProtocol> fulladsdelegates;

private:
    FullAdsListener() = default;
};

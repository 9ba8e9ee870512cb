#include "app/AppDelegate.h"

#include "ads/AdUnitIdentifiers.h"
#include "ads/CurrentTopViewController.h"
#include "ads/EngineOpenAds.h"
#include "ads/ShowEngineOpenAds.h"
#include "platform/core/Console.h"
#include "platform/core/Timer.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/ScreenController.h"

// The moves to the foreground and the background drive the app-open ads.

namespace {
const QString controllerStateKey = QStringLiteral("KEY_CONTROLLER_STATE_CHECK");
const QString openAdsCountKey = QStringLiteral("OPEN_ADS_COUNT");
// How long after a return to the foreground the app-open ad is offered, in seconds.
constexpr double appOpenOfferDelay = 0.5;

void showAppOpenAdAfterForeground(const std::shared_ptr<ScreenController>& controller) {
    UserDefaults::standard().setInteger(openAdsCountKey, 0);
    QStringList& excluded = openAdExcludeList();
    if (excluded.size() >= 5)
        excluded.removeAt(4);
    ShowEngineOpenAds::shared().showAppOpenAd(controller, AdUnitIdentifier::appOpen, excluded);
}
} // namespace

bool& openAdPreloaded() {
    static bool preloaded = false;
    return preloaded;
}

void AppDelegate::willEnterForeground(Application*) {
    Console::line(QStringLiteral("app is in foreground"));
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setBoolean(controllerStateKey, true);
    const std::shared_ptr<ScreenController> top = currentTopViewController();
    if (!top)
        return;
    defaults.setInteger(openAdsCountKey, defaults.integer(openAdsCountKey) + 1);
    // The offer goes to the screen on top now, whatever is on top when the timer fires.
    Timer::scheduledTimer(appOpenOfferDelay, false, [top](Timer*) { showAppOpenAdAfterForeground(top); });
}

void AppDelegate::didEnterBackground(Application*) {
    Console::line(QStringLiteral("app is in Background"));
    UserDefaults::standard().setBoolean(controllerStateKey, false);
    const std::shared_ptr<ScreenController> top = currentTopViewController();
    if (!top)
        return;
    if (!openAdPreloaded()) {
        openAdPreloaded() = true;
        EngineOpenAds::shared().loadAppOpenAd(top);
    }
}

/*
 * Runs the launch interstitial loop. The prompt registers as the interstitial listener, waits
 * through two queue hops and a two-second timer, then asks the presenter for an ad. Each not-ready
 * report starts the same cycle again with the screen that asked, so it keeps retrying until an ad
 * is presented. A dismissal is routed through the app-close holder back into this prompt and then
 * on to the registered close listener.
 */
#include "ads/HandleLaunchPrompt.h"

#include "ads/AdUnitIdentifiers.h"
#include "ads/AdsMobFullAds.h"
#include "ads/FullAdsCloseListener.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Timer.h"
#include "platform/ui/ScreenController.h"

std::shared_ptr<HandleLaunchPrompt> HandleLaunchPrompt::create() {
    return std::shared_ptr<HandleLaunchPrompt>(new HandleLaunchPrompt);
}

void HandleLaunchPrompt::showFullAdsOnLaunch(const std::shared_ptr<ScreenController>& controller) {
    Console::line(QStringLiteral("ShoWFullads onlaunch"));
    loadFullAdsOnLaunch(controller);
}

void HandleLaunchPrompt::loadFullAdsOnLaunch(const std::shared_ptr<ScreenController>& controller) {
    Console::line(QStringLiteral("loadFullAdsOnLaunch"));
    // The holder's strong reference keeps this prompt alive, and the new registration replaces any
    // listener before it.
    FullAdsListener::shared().fulladsdelegates = shared_from_this();
    scheduleLaunchFullAds(controller);
}

void HandleLaunchPrompt::scheduleLaunchFullAds(std::shared_ptr<ScreenController> controller) {
    // The screen travels by move, so no worker thread ever holds the last reference to it.
    DispatchQueue::global().async([controller = std::move(controller)]() mutable {
        DispatchQueue::main().async([controller = std::move(controller)]() mutable {
            Timer::scheduledTimer(retryInterval, false, [controller = std::move(controller)](Timer*) {
                AdsMobFullAds::shared().showFullAds(controller, AdUnitIdentifier::interstitial);
            });
        });
    });
}

void HandleLaunchPrompt::onFullAdsLoad() {
    Console::line(QStringLiteral("Show Full Adsqqqq"));
}

void HandleLaunchPrompt::onFullAdsFailed(const QString&,
                                         const std::shared_ptr<ScreenController>& controller) {
    // Each failure schedules another request about two seconds later, with no limit on attempts.
    loadFullAdsOnLaunch(controller);
}

void HandleLaunchPrompt::onFullAdClosed(const std::shared_ptr<ScreenController>& controller) {
    Console::line(QStringLiteral("Full AdsClosedhhhh"));
    // Registers itself, so the call that follows lands in this prompt's own onAppFullAdsClose.
    AppFullAdsCloseListner::shared().fulladsclosedelegates = shared_from_this();
    if (const std::shared_ptr<AppFullAdsCloseProtocol> listener =
            AppFullAdsCloseListner::shared().fulladsclosedelegates)
        listener->onAppFullAdsClose(controller);
}

void HandleLaunchPrompt::onAppFullAdsClose(const std::shared_ptr<ScreenController>& controller) {
    Console::line(QStringLiteral("Full Ads Closedrrrryyyyyy") +
                  (controller ? controller->description() : QStringLiteral("nil")));
    if (const std::shared_ptr<FullAdsCloseListenerProtocol> listener =
            FullAdsCloseListener::shared().fulladsdelegates)
        listener->onFullAdsClose(controller);
}

/*
 * Loads portrait app-open ads into a process-wide slot and stamps each success with the clock
 * time. It also serves as the full-screen delegate, so that a dismissal or a failed presentation
 * triggers a reload for the screen of the latest request.
 */
#include "ads/EngineOpenAds.h"

#include "ads/AdUnitIdentifiers.h"
#include "platform/adsdk/AppOpenAd.h"
#include "platform/core/Clock.h"
#include "platform/core/Console.h"
#include "platform/ui/ScreenController.h"

std::shared_ptr<AppOpenAd>& appOpenAd() {
    static std::shared_ptr<AppOpenAd> held;
    return held;
}

std::optional<QDateTime>& appOpenLoadTime() {
    static std::optional<QDateTime> loadedAt;
    return loadedAt;
}

// Starts with a fresh placeholder screen, so a reload before any request still has a controller to
// pass.
EngineOpenAds::EngineOpenAds() : requestController(ScreenController::create<ScreenController>()) {}

EngineOpenAds& EngineOpenAds::shared() {
    static EngineOpenAds* instance = new EngineOpenAds; // kept for the whole run
    return *instance;
}

void EngineOpenAds::loadAppOpenAd(const std::shared_ptr<ScreenController>& controller) {
    // Clearing first means no earlier ad is held while this load runs, even if the load fails.
    appOpenAd().reset();
    requestController = controller;
    AppOpenAd::load(
        AdUnitIdentifier::appOpen, AdRequest{}, InterfaceOrientation::Portrait,
        [this](std::shared_ptr<AppOpenAd> ad, std::optional<Error> error) { handleAppOpenLoad(ad, error); });
}

void EngineOpenAds::handleAppOpenLoad(const std::shared_ptr<AppOpenAd>& ad,
                                      const std::optional<Error>& error) {
    if (error) {
        Console::line(QStringLiteral("Failed to load app open ad: ") + error->debugDescription());
        return;
    }
    if (!ad)
        return;
    appOpenAd() = ad;
    appOpenLoadTime() = Clock::now();
    ad->setFullScreenContentDelegate(this);
}

void EngineOpenAds::fullScreenAdFailedToPresent(FullScreenAd&, const Error& error) {
    Console::line(QStringLiteral("fullScreenAdFailedToPresent ") + error.debugDescription());
    // Also reloads, releasing the ad that could not be shown.
    loadAppOpenAd(requestController);
}

void EngineOpenAds::fullScreenAdDismissed(FullScreenAd&) {
    Console::line(QStringLiteral("fullScreenAdDismissed"));
    loadAppOpenAd(requestController);
}

/*
 * Loads interstitials into one process-wide slot and acts as the full-screen delegate of each
 * loaded ad. The presenter reads that slot, and a dismissal notifies the listener and then starts
 * the next load. Starting a load empties the slot first, so a request that arrives mid-load finds
 * nothing to present.
 */
#include "ads/AdsMobInitFullAds.h"

#include "ads/AdUnitIdentifiers.h"
#include "ads/FullAdsListener.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/core/Console.h"

std::shared_ptr<InterstitialAd>& interstitial() {
    static std::shared_ptr<InterstitialAd> held;
    return held;
}

AdsMobInitFullAds& AdsMobInitFullAds::shared() {
    static AdsMobInitFullAds* instance = new AdsMobInitFullAds; // kept for the whole run
    return *instance;
}

void AdsMobInitFullAds::loadFullAds(const std::shared_ptr<ScreenController>& controller,
                                    const QString& adUnitID) {
    // An empty unit leaves both the stored screen and the held ad untouched.
    if (adUnitID.isEmpty())
        return;
    contoller = controller;
    interstitial().reset();
    InterstitialAd::load(adUnitID, AdRequest{},
                         [this](std::shared_ptr<InterstitialAd> ad, std::optional<Error> error) {
                             handleInterstitialLoad(ad, error);
                         });
}

void AdsMobInitFullAds::handleInterstitialLoad(const std::shared_ptr<InterstitialAd>& ad,
                                               const std::optional<Error>& error) {
    // A failed load only logs, and the slot stays empty until another load starts.
    if (error) {
        Console::line(QStringLiteral("Failed to load interstitial ad with error: ") +
                      error->localizedDescription());
        return;
    }
    if (!ad)
        return;
    interstitial() = ad;
    ad->setFullScreenContentDelegate(this);
}

void AdsMobInitFullAds::fullScreenAdWillPresent(FullScreenAd&) {
    Console::line(QStringLiteral("Ad will present full screen content."));
}

void AdsMobInitFullAds::fullScreenAdFailedToPresent(FullScreenAd&, const Error&) {
    // The ad stays held; the next request presents it again.
}

void AdsMobInitFullAds::fullScreenAdDismissed(FullScreenAd&) {
    // The listener runs first; the reload reads the latest load's screen after it has returned.
    if (const std::shared_ptr<FullAdsListenerProtocol> listener = FullAdsListener::shared().fulladsdelegates)
        listener->onFullAdClosed(contoller);
    // Reloads the interstitial unit for the screen of the latest load, so that one ad is being
    // fetched for the next request.
    loadFullAds(contoller, AdUnitIdentifier::interstitial);
}

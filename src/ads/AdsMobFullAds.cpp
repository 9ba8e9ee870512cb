/*
 * Presents the interstitial held by the loader over the asking screen. With none held, it starts a
 * new load and reports the failure to the registered listener.
 */
#include "ads/AdsMobFullAds.h"

#include "ads/AdUnitIdentifiers.h"
#include "ads/AdsMobInitFullAds.h"
#include "ads/FullAdsListener.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/core/Console.h"

AdsMobFullAds& AdsMobFullAds::shared() {
    static AdsMobFullAds* instance = new AdsMobFullAds; // kept for the whole run
    return *instance;
}

void AdsMobFullAds::showFullAds(const std::shared_ptr<ScreenController>& controller,
                                const QString& adUnitID) {
    // An empty unit never presents anything; it only starts a load of the interstitial unit.
    if (adUnitID.isEmpty()) {
        AdsMobInitFullAds::shared().loadFullAds(controller, AdUnitIdentifier::interstitial);
        return;
    }
    contoller = controller;
    if (const std::shared_ptr<InterstitialAd> ad = interstitial()) {
        Console::line(QStringLiteral("Present"));
        ad->present(controller);
        if (const std::shared_ptr<FullAdsListenerProtocol> listener =
                FullAdsListener::shared().fulladsdelegates)
            listener->onFullAdsLoad();
        return;
    }
    // With nothing held, a load starts first, and then the listener hears "Ad not Ready" along
    // with the screen just stored.
    AdsMobInitFullAds::shared().loadFullAds(controller, AdUnitIdentifier::interstitial);
    if (const std::shared_ptr<FullAdsListenerProtocol> listener = FullAdsListener::shared().fulladsdelegates)
        listener->onFullAdsFailed(QStringLiteral("Ad not Ready"), contoller);
}

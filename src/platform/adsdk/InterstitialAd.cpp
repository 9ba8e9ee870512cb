/*
 * Loads an interstitial through the shared MobileAds loader and hands the completion either a new
 * ad wrapping the creative or the load's error, never both.
 */
#include "platform/adsdk/InterstitialAd.h"

#include "platform/adsdk/MobileAds.h"

void InterstitialAd::load(const QString& adUnitID, const AdRequest& request, LoadCompletion completion) {
    MobileAds::shared().loadAd(
        AdFormat::Interstitial, adUnitID, request,
        [completion = std::move(completion)](Result<AdCreative> result) {
            if (!result) {
                completion(nullptr, result.error());
                return;
            }
            // Built with new because the constructor is private.
            completion(std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(result.value()))),
                       std::nullopt);
        });
}

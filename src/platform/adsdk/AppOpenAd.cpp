/*
 * Loads an app-open ad through the shared MobileAds loader. The result becomes either a new ad
 * that remembers the requested orientation or the load's error.
 */
#include "platform/adsdk/AppOpenAd.h"

#include "platform/adsdk/MobileAds.h"

void AppOpenAd::load(const QString& adUnitID, const AdRequest& request, InterfaceOrientation orientation,
                     LoadCompletion completion) {
    MobileAds::shared().loadAd(
        AdFormat::AppOpen, adUnitID, request,
        [orientation, completion = std::move(completion)](Result<AdCreative> result) {
            if (!result) {
                completion(nullptr, result.error());
                return;
            }
            // Built with new because the constructor is private, so make_shared cannot reach it.
            completion(std::shared_ptr<AppOpenAd>(new AppOpenAd(std::move(result.value()), orientation)),
                       std::nullopt);
        });
}

#pragma once

#include "platform/adsdk/AdRequest.h"
#include "platform/adsdk/FullScreenAd.h"

#include <functional>
#include <optional>

// A full-screen ad shown at a natural break in the app.
class InterstitialAd final : public FullScreenAd {
public:
    // Exactly one of the two is given.
    using LoadCompletion = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<Error>)>;

    // Loads an interstitial for the ad unit; the completion runs on the main thread, later.
    static void load(const QString& adUnitID, const AdRequest& request, LoadCompletion completion);

private:
    explicit InterstitialAd(AdCreative creative) : FullScreenAd(std::move(creative)) {}
};

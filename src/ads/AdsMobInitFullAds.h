#pragma once

#include "platform/adsdk/FullScreenAd.h"
#include "platform/core/Error.h"

#include <QObject>
#include <memory>
#include <optional>

class InterstitialAd;
class ScreenController;

// The interstitial loader: keeps at most one loaded interstitial for the whole run, is the full-screen
// delegate of each, and loads a new one after each dismissal.
class AdsMobInitFullAds final : public QObject, public FullScreenContentDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AdsMobInitFullAds)
public:
    static AdsMobInitFullAds& shared();

    // Starts a load of its own for a non-empty ad unit (loads are never merged); the held interstitial is
    // released at once.
    void loadFullAds(const std::shared_ptr<ScreenController>& controller, const QString& adUnitID);
    void handleInterstitialLoad(const std::shared_ptr<InterstitialAd>& ad, const std::optional<Error>& error);

    void fullScreenAdWillPresent(FullScreenAd& ad) override;
    void fullScreenAdFailedToPresent(FullScreenAd& ad, const Error& error) override;
    void fullScreenAdDismissed(FullScreenAd& ad) override;

    // The screen of the latest load.
    std::shared_ptr<ScreenController> contoller;

private:
    AdsMobInitFullAds() = default;
};

// The held interstitial: set by a successful load, released whenever a load starts.
std::shared_ptr<InterstitialAd>& interstitial();

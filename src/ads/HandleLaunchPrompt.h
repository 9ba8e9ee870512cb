#pragma once

#include "ads/AppFullAdsCloseListner.h"
#include "ads/FullAdsListener.h"

#include <QString>
#include <memory>

class ScreenController;

// Drives the launch interstitial: asks for an ad over a screen two seconds after each report that none
// was ready, and passes the close of a shown ad on to the launch-ad screen. Only the listener holders keep
// it alive.
class HandleLaunchPrompt final : public FullAdsListenerProtocol,
                                 public AppFullAdsCloseProtocol,
                                 public std::enable_shared_from_this<HandleLaunchPrompt> {
    Q_DISABLE_COPY_MOVE(HandleLaunchPrompt)
public:
    // Seconds between a launch attempt and its ad request.
    static constexpr double retryInterval = 2.0;

    // A new prompt, owned by whoever registers it.
    static std::shared_ptr<HandleLaunchPrompt> create();

    // Entry point: the launch-ad screen hands itself over once.
    void showFullAdsOnLaunch(const std::shared_ptr<ScreenController>& controller);
    // Registers this prompt as the interstitial listener and schedules one request over `controller`.
    void loadFullAdsOnLaunch(const std::shared_ptr<ScreenController>& controller);
    // A hop through a background queue, one back to the main queue, then a one-shot timer that ends in
    // one request. Nothing cancels a started chain.
    static void scheduleLaunchFullAds(std::shared_ptr<ScreenController> controller);

    void onFullAdsLoad() override;
    void onFullAdsFailed(const QString& message,
                         const std::shared_ptr<ScreenController>& controller) override;
    void onFullAdClosed(const std::shared_ptr<ScreenController>& controller) override;
    void onAppFullAdsClose(const std::shared_ptr<ScreenController>& controller) override;

private:
    HandleLaunchPrompt() = default;
};

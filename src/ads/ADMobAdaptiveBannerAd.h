#pragma once

#include "platform/adsdk/BannerView.h"

#include <QObject>
#include <QQuickItem>
#include <memory>

class HeightConstraint;
class ScreenController;

// The banner loader: one anchored adaptive banner, moved into the banner container of the screen that
// asked last, and the delegate of every banner view it builds.
class ADMobAdaptiveBannerAd final : public QObject, public BannerViewDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ADMobAdaptiveBannerAd)
public:
    static ADMobAdaptiveBannerAd& shared();

    // Queues the build on the main queue and returns at once.
    void loadBannerAd(const std::shared_ptr<ScreenController>& rootViewController, QQuickItem* adsView,
                      const std::shared_ptr<HeightConstraint>& adsViewHeightConstraint);
    // Builds a fresh banner view in the container and loads it.
    void loadAdaptiveBanner(const std::shared_ptr<ScreenController>& rootViewController, QQuickItem* adsView,
                            const std::shared_ptr<HeightConstraint>& adsViewHeightConstraint);

    // The container that was handed over last takes the banner's height.
    void bannerViewReceivedAd(BannerView& bannerView) override;

    // The current banner view, none until the first build.
    std::shared_ptr<BannerView> adaptiveBannerViewAd;

private:
    ADMobAdaptiveBannerAd() = default;
};

// The height constraint handed over with the latest build.
std::shared_ptr<HeightConstraint>& bannerHeightConstraintHolder();

/*
 * Builds and loads one anchored adaptive banner at a time. loadBannerAd defers the build to the
 * main queue. loadAdaptiveBanner swaps the old banner view for one sized to the screen width and
 * parents it into the given container. bannerViewReceivedAd later sizes that container through the
 * constraint kept in a file-wide holder.
 */
#include "ads/ADMobAdaptiveBannerAd.h"

#include "ads/AdUnitIdentifiers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/HeightConstraint.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/ScreenController.h"

#include <QPointer>

// One slot shared by every build; each build overwrites it, so the container handed over last gets
// the height.
std::shared_ptr<HeightConstraint>& bannerHeightConstraintHolder() {
    static std::shared_ptr<HeightConstraint> constraint;
    return constraint;
}

ADMobAdaptiveBannerAd& ADMobAdaptiveBannerAd::shared() {
    static ADMobAdaptiveBannerAd* instance = new ADMobAdaptiveBannerAd; // kept for the whole run
    return *instance;
}

void ADMobAdaptiveBannerAd::loadBannerAd(const std::shared_ptr<ScreenController>& rootViewController,
                                         QQuickItem* adsView,
                                         const std::shared_ptr<HeightConstraint>& adsViewHeightConstraint) {
    // The screen held here keeps its scene, and so the container, until the build has run.
    DispatchQueue::main().async(
        [this, rootViewController, adsView = QPointer<QQuickItem>(adsView), adsViewHeightConstraint] {
            // The QPointer becomes null if the container item is deleted before this queued build
            // runs, and the build then gets no container.
            loadAdaptiveBanner(rootViewController, adsView, adsViewHeightConstraint);
        });
}

void ADMobAdaptiveBannerAd::loadAdaptiveBanner(
    const std::shared_ptr<ScreenController>& rootViewController, QQuickItem* adsView,
    const std::shared_ptr<HeightConstraint>& adsViewHeightConstraint) {
    // The previous banner view is taken out of its container before its replacement is made, so a
    // rebuild does not leave the old view in place.
    if (adaptiveBannerViewAd)
        adaptiveBannerViewAd->removeFromSuperview();
    const double width = MainScreen::bounds().width();
    const AdSize adSize = currentOrientationAnchoredAdaptiveBannerAdSize(width);
    adaptiveBannerViewAd = BannerView::make(adSize);
    adaptiveBannerViewAd->setAdUnitID(AdUnitIdentifier::adaptiveBanner);
    adaptiveBannerViewAd->setDelegate(this);
    adaptiveBannerViewAd->setRootViewController(rootViewController.get());
    if (adsView)
        adsView->setVisible(true);
    bannerHeightConstraintHolder() = adsViewHeightConstraint;
    adaptiveBannerViewAd->setParentItem(adsView);
    adaptiveBannerViewAd->load(AdRequest{});
}

void ADMobAdaptiveBannerAd::bannerViewReceivedAd(BannerView& bannerView) {
    bannerView.setVisible(true);
    // Does nothing before the first build, because the holder starts empty.
    if (const std::shared_ptr<HeightConstraint>& constraint = bannerHeightConstraintHolder())
        constraint->setConstant(bannerView.height());
}

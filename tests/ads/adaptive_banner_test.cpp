/*
 * Tests the adaptive banner loader: one banner view at a time, rebuilt in the container of
 * whichever screen asked last and sized for the window's width. The container's height is set only
 * when an ad arrives. Screens come from the home-screen fixture, and a scripted ad source answers
 * loads by their index among the pending ones. Each test starts and ends with no banner view and
 * no held height constraint.
 */
#include "../scans/HomeScreenFixture.h"
#include "ScriptedAdSource.h"

#include "ads/ADMobAdaptiveBannerAd.h"
#include "ads/AdUnitIdentifiers.h"
#include "menu/MenuViewController.h"
#include "platform/adsdk/BannerView.h"
#include "platform/ui/HeightConstraint.h"
#include "scans/text/TextViewController.h"

namespace {

class AdaptiveBannerTest : public HomeScreenTest {
protected:
    // The shared banner state is cleared on both sides so that no view or constraint carries over
    // between tests.
    AdaptiveBannerTest() {
        ADMobAdaptiveBannerAd::shared().adaptiveBannerViewAd.reset();
        bannerHeightConstraintHolder().reset();
    }
    ~AdaptiveBannerTest() override {
        ADMobAdaptiveBannerAd::shared().adaptiveBannerViewAd.reset();
        bannerHeightConstraintHolder().reset();
    }

    // The banner view a container holds, or null.
    static BannerView* bannerIn(QQuickItem* container) {
        BannerView* found = nullptr;
        for (QQuickItem* child : container->childItems())
            if (auto* banner = qobject_cast<BannerView*>(child)) {
                // The helper checks this itself, so every lookup also asserts there is only one
                // banner view.
                EXPECT_FALSE(found) << "a container holds at most one banner view";
                found = banner;
            }
        return found;
    }
    // Answers the latest banner load with an ad.
    void fillLatestBanner() {
        ASSERT_GT(source->pendingCount(), 0);
        // The last pending index is the most recent request, which belongs to the screen that
        // asked last.
        source->fill(source->pendingCount() - 1);
        drainMainQueue();
    }
    std::shared_ptr<TextViewController> pushTextScreen() {
        auto text = Storyboard::named(QStringLiteral("Main"))
                        .instantiate<TextViewController>(QStringLiteral("TextViewController"));
        // With fromTbl true and no record, the screen shows empty stored text instead of
        // recognising an image, so the push needs no picture.
        text->setFromTbl(true);
        navigation->pushViewController(text, false);
        drainMainQueue();
        return text;
    }
};

TEST_F(AdaptiveBannerTest, TheBannerMovesToTheScreenThatAskedLast) {
    show();
    QQuickItem* homeAds = home->adsView();
    BannerView* homeBanner = bannerIn(homeAds);
    ASSERT_TRUE(homeBanner);
    EXPECT_EQ(homeBanner->adUnitID(), AdUnitIdentifier::adaptiveBanner);
    EXPECT_EQ(homeBanner->rootViewController(), home.get());
    EXPECT_EQ(homeBanner->position(), QPointF(0, 0));
    EXPECT_EQ(homeBanner->size(), QSizeF(390, 59)) << "the adaptive size for the phone's width, portrait";
    EXPECT_DOUBLE_EQ(homeAds->height(), 0) << "the scene's height until an ad arrives";
    fillLatestBanner();
    EXPECT_DOUBLE_EQ(homeAds->height(), 59);
    ASSERT_TRUE(homeBanner->creative());
    EXPECT_TRUE(findItem(homeBanner, "testAdMark"));

    const auto text = pushTextScreen();
    EXPECT_FALSE(bannerIn(homeAds)) << "the text screen's build took the banner out of the home screen";
    BannerView* textBanner = bannerIn(text->adsView());
    ASSERT_TRUE(textBanner);
    EXPECT_EQ(textBanner->rootViewController(), text.get());
    EXPECT_DOUBLE_EQ(homeAds->height(), 59) << "an emptied container keeps the height it last received";
    EXPECT_DOUBLE_EQ(text->adsView()->height(), 0);
    fillLatestBanner();
    EXPECT_DOUBLE_EQ(text->adsView()->height(), 59);

    // The pop makes the home screen appear again, and that appearance asks for the banner once
    // more.
    navigation->popViewController(false);
    drainMainQueue();
    BannerView* newHomeBanner = bannerIn(homeAds);
    ASSERT_TRUE(newHomeBanner) << "the home screen's next appearance builds a new banner in its container";
    EXPECT_EQ(ADMobAdaptiveBannerAd::shared().adaptiveBannerViewAd.get(), newHomeBanner);
    EXPECT_FALSE(bannerIn(text->adsView()));
    // Three loads were made, for the home screen, the text screen and the home screen again, and
    // each was a plain banner request.
    EXPECT_EQ(source->loads.size(), 3);
    for (const ScriptedAdSource::Load& load : source->loads) {
        EXPECT_EQ(load.format, AdFormat::Banner);
        EXPECT_TRUE(load.plainRequest);
    }
}

TEST_F(AdaptiveBannerTest, TheMenuAsksForTheBannerEachTimeItAppears) {
    show();
    auto menu = Storyboard::named(QStringLiteral("Main"))
                    .instantiate<MenuViewController>(QStringLiteral("MenuViewController"));
    navigation->pushViewController(menu, false);
    drainMainQueue();
    BannerView* menuBanner = bannerIn(menu->adsView());
    ASSERT_TRUE(menuBanner);
    EXPECT_EQ(menuBanner->rootViewController(), menu.get());
    fillLatestBanner();
    EXPECT_DOUBLE_EQ(menu->adsView()->height(), 59);

    // Another screen takes the banner; when it leaves, the menu appears again and asks once more.
    pushTextScreen();
    EXPECT_FALSE(bannerIn(menu->adsView()));
    navigation->popViewController(false);
    drainMainQueue();
    BannerView* again = bannerIn(menu->adsView());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->rootViewController(), menu.get());
    EXPECT_EQ(source->loadCount(AdFormat::Banner), 4) << "home, menu, text screen, menu again";
}

TEST_F(AdaptiveBannerTest, TwoRequestsBeforeTheFirstBuildBothBuildInOrder) {
    QQuickItem first;
    QQuickItem second;
    auto firstHeight = std::make_shared<HeightConstraint>(&first);
    auto secondHeight = std::make_shared<HeightConstraint>(&second);
    const auto screen = ScreenController::create<ScreenController>();
    ADMobAdaptiveBannerAd::shared().loadBannerAd(screen, &first, firstHeight);
    ADMobAdaptiveBannerAd::shared().loadBannerAd(screen, &second, secondHeight);
    EXPECT_FALSE(ADMobAdaptiveBannerAd::shared().adaptiveBannerViewAd)
        << "the builds wait for the main queue";

    drainMainQueue();
    EXPECT_FALSE(bannerIn(&first)) << "the second build removed the first banner view";
    ASSERT_TRUE(bannerIn(&second));
    EXPECT_EQ(bannerHeightConstraintHolder(), secondHeight);
    // Each build started its own load, so two are pending, and index 0 belongs to the first,
    // released view.
    ASSERT_EQ(source->pendingCount(), 2);

    source->fill(0); // the released banner view's ad goes nowhere
    drainMainQueue();
    EXPECT_DOUBLE_EQ(first.height(), 0);
    EXPECT_DOUBLE_EQ(second.height(), 0);
    // With the first load answered, the second view's load is now at index 0.
    source->fill(0);
    drainMainQueue();
    // Only the container whose constraint is held receives the 59-point height.
    EXPECT_DOUBLE_EQ(second.height(), 59);
    EXPECT_DOUBLE_EQ(first.height(), 0);
}

TEST_F(AdaptiveBannerTest, AFailedLoadChangesNothing) {
    show();
    QQuickItem* homeAds = home->adsView();
    // Load 0 is the home screen's banner request made during show().
    source->fail(0, AdError::NetworkError);
    drainMainQueue();
    // On failure the container stays visible at zero height, and its banner view stays in it
    // without a creative.
    EXPECT_TRUE(homeAds->isVisible());
    EXPECT_DOUBLE_EQ(homeAds->height(), 0);
    ASSERT_TRUE(bannerIn(homeAds));
    EXPECT_FALSE(bannerIn(homeAds)->creative());
    // The failed load must also write nothing to the console.
    EXPECT_TRUE(console.lines().isEmpty()) << console.lines().join("\n").toStdString();
}

} // namespace

#include "../scans/TextScreenFixture.h"

#include "ads/AdUnitIdentifiers.h"
#include "ads/AdsMobInitFullAds.h"
#include "ads/FullAdsListener.h"
#include "platform/adsdk/AdSettings.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/FullScreenAdViewController.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/core/ApplicationDirectories.h"

#include <QQuickWindow>
#include <QSettings>

namespace {

// The text screen's scene with the bundled test ads: the paced request shows an interstitial over it, and
// closing the ad brings the screen back, which counts again.
class TextScreenInterstitialTest : public TextScreenTest {
protected:
    TextScreenInterstitialTest() {
        AdSettings::setLoadDelay(std::chrono::milliseconds(20));
        interstitial().reset();
        FullAdsListener::shared().fulladsdelegates.reset();
    }
    ~TextScreenInterstitialTest() override {
        if (FullScreenAdViewController* shown = FullScreenAd::screenOnShow())
            shown->dismiss(false);
        drainMainQueue();
        interstitial().reset();
        AdsMobInitFullAds::shared().contoller.reset();
    }

    ScopedOverride<AdSource> bundledAds{AdSource::makeReal()};
};

TEST_F(TextScreenInterstitialTest, EverySecondAppearanceShowsTheHeldAdAndClosingItCountsAgain) {
    AdsMobInitFullAds::shared().loadFullAds(navigation->topViewController()->sharedFromThis(),
                                            AdUnitIdentifier::interstitial);
    ASSERT_TRUE(waitUntil([] { return interstitial() != nullptr; }));
    QSettings(ApplicationDirectories::preferencesFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("FULLSERVICECOUNT"), 1);
    console.clear();

    showText(QStringLiteral("Shown text"));

    FullScreenAdViewController* shown = FullScreenAd::screenOnShow();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->presentingViewController(), navigation.get());
    EXPECT_EQ(console.lines(), QStringList({"dataCheck-1  2 1", "GetFullAdsCount2", "dataCheck0  0 2",
                                            "Present", "Ad will present full screen content."}));
    ASSERT_TRUE(waitUntil([&] { return shown->isAppeared(); }));
    EXPECT_TRUE(shown->view()->isVisible());
    EXPECT_EQ(shown->view()->window(), window->quickWindow());
    EXPECT_TRUE(findItem(shown->view(), "testAdMark")->isVisible());
    // The creative is drawn: the window's picture is not the text screen's light background in the middle.
    const QImage frame = window->quickWindow()->grabWindow();
    ASSERT_FALSE(frame.isNull());
    EXPECT_LT(qGray(frame.pixel(frame.width() / 2, 40)), 80) << "the ad's dark page covers the screen";

    console.clear();
    const std::weak_ptr<InterstitialAd> dismissed = interstitial();
    QMetaObject::invokeMethod(findItem(shown->view(), "closeButton"), "clicked");
    ASSERT_TRUE(waitUntil([] { return FullScreenAd::screenOnShow() == nullptr; }));
    drainMainQueue();
    EXPECT_EQ(console.lines(), QStringList({"dataCheck-1  1 0", "GetFullAdsCount1"}))
        << "the text screen appeared again and counted once";
    EXPECT_EQ(shownText(), QStringLiteral("Shown text"));
    EXPECT_EQ(AdsMobInitFullAds::shared().contoller.get(), navigation->viewControllers().first().get())
        << "the reload is for the screen of the latest load";
    // The next ad may already be in, however short its load: only the dismissed one must not be held.
    EXPECT_TRUE(!interstitial() || interstitial() != dismissed.lock()) << "the dismissed ad was let go";
    EXPECT_TRUE(waitUntil([&] { return interstitial() != nullptr && interstitial() != dismissed.lock(); }))
        << "and a new one loaded";
}

} // namespace

/*
 * Runs the text screen with the real bundled test ads and a 20 ms load delay. With the count set
 * to 1, the text screen's appearance shows the held interstitial over it. Closing the ad makes the
 * screen appear again, count again and start a reload. A second test checks, for interstitial and
 * app-open ads over a captured or a reopened scan, that the user's edits survive the ad and each
 * captured image is recognised once.
 */
#include "../scans/TextScreenFixture.h"

#include "ads/AdUnitIdentifiers.h"
#include "ads/AdsMobFullAds.h"
#include "ads/AdsMobInitFullAds.h"
#include "ads/EngineOpenAds.h"
#include "ads/FullAdsListener.h"
#include "ads/ShowEngineOpenAds.h"
#include "platform/adsdk/AdSettings.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/FullScreenAdViewController.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/core/ApplicationDirectories.h"
#include "platform/core/UserDefaults.h"

#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>

namespace {

// The text screen's scene with the bundled test ads: the paced request shows an interstitial over it, and
// closing the ad brings the screen back, which counts again.
class TextScreenInterstitialTest : public TextScreenTest {
protected:
    TextScreenInterstitialTest() {
        // A short load delay keeps the waits for real loads brief.
        AdSettings::setLoadDelay(std::chrono::milliseconds(20));
        interstitial().reset();
        // No listener is held, so the presenter's reports go nowhere during these tests.
        FullAdsListener::shared().fulladsdelegates.reset();
    }
    ~TextScreenInterstitialTest() override {
        // An ad still on screen after a failed check is dismissed without animation before the
        // held ad and the loader's screen are cleared.
        if (FullScreenAdViewController* shown = FullScreenAd::screenOnShow())
            shown->dismiss(false);
        drainMainQueue();
        interstitial().reset();
        AdsMobInitFullAds::shared().contoller.reset();
    }

    // The override lasts as long as the fixture, so every load in these tests uses the bundled
    // test ads.
    ScopedOverride<AdSource> bundledAds{AdSource::makeReal()};
};

TEST_F(TextScreenInterstitialTest, EverySecondAppearanceShowsTheHeldAdAndClosingItCountsAgain) {
    AdsMobInitFullAds::shared().loadFullAds(navigation->topViewController()->sharedFromThis(),
                                            AdUnitIdentifier::interstitial);
    ASSERT_TRUE(waitUntil([] { return interstitial() != nullptr; }));
    // A count of 1 makes the next appearance reach 2, which asks for an interstitial and sets the
    // count back to 0.
    UserDefaults::standard().setInteger(QStringLiteral("FULLSERVICECOUNT"), 1);
    console.clear();

    showText(QStringLiteral("Shown text"));

    FullScreenAdViewController* shown = FullScreenAd::screenOnShow();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->presentingViewController(), navigation.get());
    // The pacing lines come first, then the presentation lines, all within the appearance.
    EXPECT_EQ(console.lines(), QStringList({"dataCheck-1  2 1", "GetFullAdsCount2", "dataCheck0  0 2",
                                            "Present", "Ad will present full screen content."}));
    ASSERT_TRUE(waitUntil([&] { return shown->isAppeared(); }));
    EXPECT_TRUE(shown->view()->isVisible());
    // The ad's view belongs to the fixture's own window.
    EXPECT_EQ(shown->view()->window(), window->quickWindow());
    EXPECT_TRUE(findItem(shown->view(), "testAdMark")->isVisible());
    // The creative is drawn: the window's picture is not the text screen's light background in the middle.
    const QImage frame = window->quickWindow()->grabWindow();
    ASSERT_FALSE(frame.isNull());
    EXPECT_LT(qGray(frame.pixel(frame.width() / 2, 40)), 80) << "the ad's dark page covers the screen";

    console.clear();
    // A weak pointer lets the test recognise the dismissed ad without keeping it alive.
    const std::weak_ptr<InterstitialAd> dismissed = interstitial();
    // Invoking the button's clicked signal acts as the user's tap.
    QMetaObject::invokeMethod(findItem(shown->view(), "closeButton"), "clicked");
    ASSERT_TRUE(waitUntil([] { return FullScreenAd::screenOnShow() == nullptr; }));
    drainMainQueue();
    // The count was 0 after the ad was asked for, so this appearance raises it to 1 and asks for
    // nothing.
    EXPECT_EQ(console.lines(), QStringList({"dataCheck-1  1 0", "GetFullAdsCount1"}))
        << "the text screen appeared again and counted once";
    EXPECT_EQ(shownText(), QStringLiteral("Shown text"));
    // The first load was for the top screen, which was then first in the stack, so the reload
    // after the close is for that screen.
    EXPECT_EQ(AdsMobInitFullAds::shared().contoller.get(), navigation->viewControllers().first().get())
        << "the reload is for the screen of the latest load";
    // The next ad may already be in, however short its load: only the dismissed one must not be held.
    EXPECT_TRUE(!interstitial() || interstitial() != dismissed.lock()) << "the dismissed ad was let go";
    EXPECT_TRUE(waitUntil([&] { return interstitial() != nullptr && interstitial() != dismissed.lock(); }))
        << "and a new one loaded";
}

// What the user typed survives a full-screen ad: when an interstitial or an app-open ad over the text
// screen closes, the screen appears again and keeps its text view as it was; the picture is recognised once.
TEST_F(TextScreenInterstitialTest, AFullScreenAdClosingOverTheScreenKeepsTheUsersEdits) {
    // Each recognition returns one line, "Recognised", and the engine counts its calls.
    auto engine =
        std::make_shared<ScriptedOcrEngine>(QList<std::shared_ptr<Observation>>{line({"Recognised"})});
    ScopedOverride<OcrEngine> scripted{engine};
    // The stored record supplies "Stored" as the text of the reopened-scan cases.
    saveTextRecord(QStringLiteral("/old/Documents/Pixel_ARCHIVE/DS2024-05-01 14:03:22 PM"),
                   QStringLiteral("Stored"), QStringLiteral("B"), QStringLiteral("Stored"),
                   QStringLiteral("01/05/2024"));
    const Result<ManagedObjectList> fetched = context().fetch(TextModel::entityName);
    ASSERT_TRUE(fetched.ok() && fetched.value().size() == 1);
    const std::shared_ptr<ManagedObject> record = fetched.value().first();

    struct Case {
        const char* name;
        bool reopened;
        bool appOpen;
    };
    for (const Case& c :
         {Case{"captured image, interstitial", false, false},
          Case{"captured image, app-open ad", false, true}, Case{"reopened scan, interstitial", true, false},
          Case{"reopened scan, app-open ad", true, true}}) {
        SCOPED_TRACE(c.name);
        auto text = Storyboard::named("Main").instantiate<TextViewController>("TextViewController");
        if (c.reopened) {
            text->setPerson(record);
            text->setFromTbl(true);
        } else {
            // A captured image is recognised when the screen first appears, which fills the text
            // view with "Recognised".
            text->setSelectImage(Image::fromQImage(renderedPage({QStringLiteral("x")}, {40, 40})));
        }
        navigation->pushViewController(text, false);
        drainMainQueue();
        ASSERT_EQ(text->txtView()->property("text").toString(), c.reopened ? "Stored" : "Recognised");
        // The text view's text is replaced to stand for the user's edit, which must still be there
        // after the ad closes.
        text->txtView()->setProperty("text", "edited by the user");
        // The reappearance then counts to 1 and asks for no interstitial of its own.
        UserDefaults::standard().setInteger(QStringLiteral("FULLSERVICECOUNT"), 0);

        if (c.appOpen) {
            EngineOpenAds::shared().loadAppOpenAd(text);
            ASSERT_TRUE(waitUntil([] { return appOpenAd() != nullptr; }));
            // An empty exclusion list means the text screen cannot be excluded when the user is
            // logged out.
            ShowEngineOpenAds::shared().showAppOpenAd(text, AdUnitIdentifier::appOpen, {});
        } else {
            AdsMobInitFullAds::shared().loadFullAds(text, AdUnitIdentifier::interstitial);
            ASSERT_TRUE(waitUntil([] { return interstitial() != nullptr; }));
            AdsMobFullAds::shared().showFullAds(text, AdUnitIdentifier::interstitial);
        }
        ASSERT_TRUE(waitUntil(
            [] { return FullScreenAd::screenOnShow() && FullScreenAd::screenOnShow()->isAppeared(); }));
        QMetaObject::invokeMethod(findItem(FullScreenAd::screenOnShow()->view(), "closeButton"), "clicked");
        // The test waits both for the ad to be gone and for the text screen to appear again, so
        // the check below runs after the reappearance.
        ASSERT_TRUE(waitUntil([&] { return FullScreenAd::screenOnShow() == nullptr && text->isAppeared(); }));
        drainMainQueue();

        EXPECT_EQ(text->txtView()->property("text").toString(), "edited by the user");
        navigation->popViewController(false);
        drainMainQueue();
    }
    // After the loop the held app-open ad is dropped, and the loader and presenter get fresh
    // screens, so they no longer point at this test's text screens.
    appOpenAd().reset();
    EngineOpenAds::shared().requestController = ScreenController::create<ScreenController>();
    ShowEngineOpenAds::shared().contoller = ScreenController::create<ScreenController>();
    // Only the two captured-image cases run recognition, once each; the appearance after an ad
    // closes does not run it again.
    EXPECT_EQ(engine->calls, 2) << "each captured image is recognised once, on its first appearance";
    EXPECT_EQ(console.lines().filter(QRegularExpression(QStringLiteral("^Recognized Text: "))),
              QStringList({"Recognized Text: Recognised", "Recognized Text: Recognised"}));
}

} // namespace

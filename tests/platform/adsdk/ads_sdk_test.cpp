/*
 * Tests the ad layer against its bundled test source and a scripted source. Loads for every format
 * answer later on the main thread with a creative whose image is in the resources, and the load
 * waits for the configured delay. Failures carry domain, code and description, and adaptive banner
 * heights follow width and orientation. Full-screen ads present over a screen, report to their
 * delegate and allow only one on show. loadWithSdk hands back a shared Outcome that the completion
 * fills, which tests poll with waitUntil. FullScreenAdTest builds a window around a navigation
 * controller holding a WatchedScreen, installs a ScriptedAdSource for the whole test and dismisses
 * any ad left on show.
 */
#include "ScriptedAdSource.h"
#include "TestSupport.h"

#include "platform/adsdk/AdSettings.h"
#include "platform/adsdk/AdSize.h"
#include "platform/adsdk/AppOpenAd.h"
#include "platform/adsdk/BundledTestAdSource.h"
#include "platform/adsdk/FullScreenAdViewController.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/system/NetworkStatus.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace {

// What a load brought, and on which thread.
struct Outcome {
    // Stays empty until the completion runs, which tells "no answer yet" apart from a failed
    // result.
    std::optional<Result<AdCreative>> result;
    bool onMainThread = false;
};

// The completion holds its own copy of the shared pointer, so the Outcome outlives this call until
// the load answers.
std::shared_ptr<Outcome> loadWithSdk(AdFormat format, const QString& adUnitID) {
    auto outcome = std::make_shared<Outcome>();
    MobileAds::shared().loadAd(format, adUnitID, AdRequest{}, [outcome](Result<AdCreative> result) {
        outcome->result = std::move(result);
        // Records whether the completion ran on the application's main thread.
        outcome->onMainThread = QThread::currentThread() == qApp->thread();
    });
    return outcome;
}

// A network that is there or not, as the test says.
class FixedNetworkStatus final : public NetworkStatus {
public:
    explicit FixedNetworkStatus(bool connected) : m_connected(connected) {}
    bool isConnected() const override { return m_connected; }

private:
    bool m_connected;
};

class BundledTestAdsTest : public ::testing::Test {
protected:
    // A short 20 ms delay keeps these loads quick; tests that need another delay set it again.
    BundledTestAdsTest() { AdSettings::setLoadDelay(std::chrono::milliseconds(20)); }
    TemporaryAppHome home;
};

TEST_F(BundledTestAdsTest, EachFormatGetsABundledTestCreative) {
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::AppOpen}) {
        SCOPED_TRACE(int(format));
        const auto outcome = loadWithSdk(format, QStringLiteral("unit-1"));
        // Checked straight after the call, before any event loop has run, so an answer given
        // inside loadAd would fail here.
        EXPECT_FALSE(outcome->result) << "a load never answers inside the call";
        ASSERT_TRUE(waitUntil([&] { return outcome->result.has_value(); }));
        EXPECT_TRUE(outcome->onMainThread);
        ASSERT_TRUE(outcome->result->ok()) << outcome->result->error().description.toStdString();
        const AdCreative& creative = outcome->result->value();
        EXPECT_EQ(creative.format, format);
        EXPECT_EQ(creative.adUnitID, QStringLiteral("unit-1"));
        EXPECT_FALSE(creative.title.isEmpty());
        // A ':' before the image URL's path makes the Qt resource path, so "/ads/x.png" is looked
        // up as ":/ads/x.png".
        EXPECT_TRUE(QFile::exists(QLatin1Char(':') + creative.image.path()))
            << creative.image.toString().toStdString();
    }
    // Every bundled creative is there and decodes.
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial})
        for (const AdCreative& creative : BundledTestAdSource::catalogue(format)) {
            QImage picture(QLatin1Char(':') + creative.image.path());
            EXPECT_FALSE(picture.isNull()) << creative.image.toString().toStdString();
        }
}

TEST_F(BundledTestAdsTest, TheLoadTakesTheConfiguredTime) {
    // Overrides the fixture's 20 ms with a delay large enough to measure.
    AdSettings::setLoadDelay(std::chrono::milliseconds(300));
    QElapsedTimer clock;
    clock.start();
    const auto outcome = loadWithSdk(AdFormat::Banner, QStringLiteral("unit-1"));
    ASSERT_TRUE(waitUntil([&] { return outcome->result.has_value(); }));
    // Timers never fire early, so this bound holds on any machine; a slow one only answers later.
    EXPECT_GE(clock.elapsed(), 300) << "answered before the configured delay";
}

// Each case sets exactly one failing condition and expects the matching error code, the shared
// domain and a description naming the reason.
TEST_F(BundledTestAdsTest, FailuresCarryTheirReason) {
    struct Case {
        const char* name;
        bool connected;
        double fillRate;
        QString adUnitID;
        AdError code;
        const char* describes;
    };
    const QList<Case> cases = {
        {"no connection", false, 1.0, QStringLiteral("unit-1"), AdError::NetworkError, "offline"},
        {"no fill", true, 0.0, QStringLiteral("unit-1"), AdError::NoFill, "No ad to show"},
        {"no ad unit", true, 1.0, QString(), AdError::InvalidRequest, "ad unit identifier is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixed network status applies only for this iteration and is restored when the loop
        // body ends.
        ScopedOverride<NetworkStatus> network{std::make_shared<FixedNetworkStatus>(c.connected)};
        // A fill rate of 0 leaves no ad to give, and 1 always fills.
        AdSettings::setFillRate(c.fillRate);
        const auto outcome = loadWithSdk(AdFormat::Interstitial, c.adUnitID);
        ASSERT_TRUE(waitUntil([&] { return outcome->result.has_value(); }));
        ASSERT_FALSE(outcome->result->ok());
        EXPECT_EQ(outcome->result->error().domain, "com.glyphora.ads");
        EXPECT_EQ(outcome->result->error().code, int(c.code));
        EXPECT_TRUE(outcome->result->error().localizedDescription().contains(QLatin1String(c.describes)))
            << outcome->result->error().localizedDescription().toStdString();
    }
}

TEST(AdSizeTest, AnchoredAdaptiveBannerHeights) {
    struct Case {
        double width;
        InterfaceOrientation orientation;
        double height;
    };
    // Zero width still gets a 50-point height in portrait. Both 768 portrait and 1366 landscape
    // come out at 90.
    const QList<Case> cases = {
        {320, InterfaceOrientation::Portrait, 50},  {390, InterfaceOrientation::Portrait, 59},
        {428, InterfaceOrientation::Portrait, 64},  {768, InterfaceOrientation::Portrait, 90},
        {0, InterfaceOrientation::Portrait, 50},    {844, InterfaceOrientation::Landscape, 68},
        {568, InterfaceOrientation::Landscape, 45}, {1366, InterfaceOrientation::Landscape, 90},
        {300, InterfaceOrientation::Landscape, 32},
    };
    for (const Case& c : cases) {
        const AdSize size = AdSize::anchoredAdaptiveBanner(c.width, c.orientation);
        // The returned width is always the width passed in; only the height is derived.
        EXPECT_EQ(size.size, QSizeF(c.width, c.height)) << c.width;
    }
}

// Records what a full-screen ad tells its delegate.
class RecordingContentDelegate final : public QObject, public FullScreenContentDelegate {
public:
    // Events are appended in the order they arrive, so tests compare the whole sequence.
    void fullScreenAdWillPresent(FullScreenAd&) override { events << QStringLiteral("will present"); }
    void fullScreenAdFailedToPresent(FullScreenAd&, const Error& error) override {
        events << QStringLiteral("failed: ") + error.localizedDescription();
    }
    void fullScreenAdDismissed(FullScreenAd&) override { events << QStringLiteral("dismissed"); }
    QStringList events;
};

// Counts its appearances.
class WatchedScreen final : public ScreenController {
public:
    // Counts appearances, so a test can see the screen below appear again after an ad is
    // dismissed.
    void viewDidAppear(bool) override { ++appeared; }
    int appeared = 0;
};

class FullScreenAdTest : public ::testing::Test {
protected:
    // The navigation controller holding the watched screen becomes the window's root. Draining
    // lets the screen appear before a test takes its baseline.
    FullScreenAdTest() {
        navigation->setViewControllers({screen});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        drainMainQueue();
    }
    ~FullScreenAdTest() override {
        // screenOnShow is reached without an instance, so an ad left up here would still be on
        // show for the next test unless it is dismissed now.
        if (FullScreenAdViewController* shown = FullScreenAd::screenOnShow())
            shown->dismiss(false);
        drainMainQueue();
    }
    // Starts a load that the scripted source keeps pending, then answers the most recent request.
    // With one request pending, fill(0) answers it. Draining delivers the completion before
    // `loaded`, captured by reference, goes out of scope, and the delegate is attached only to an
    // ad that arrived.
    template <typename Ad> std::shared_ptr<Ad> loadAd(std::function<void(typename Ad::LoadCompletion)> load) {
        std::shared_ptr<Ad> loaded;
        load([&loaded](std::shared_ptr<Ad> ad, std::optional<Error>) { loaded = ad; });
        source->fill(source->pendingCount() - 1);
        drainMainQueue();
        EXPECT_TRUE(loaded);
        if (loaded)
            loaded->setFullScreenContentDelegate(&delegate);
        return loaded;
    }
    std::shared_ptr<InterstitialAd> loadInterstitial() {
        return loadAd<InterstitialAd>(
            [](InterstitialAd::LoadCompletion done) { InterstitialAd::load("unit-1", AdRequest{}, done); });
    }

    // Members are built in declaration order, so the scripted source exists before the override
    // installs it for the fixture's lifetime.
    std::shared_ptr<ScriptedAdSource> source = std::make_shared<ScriptedAdSource>();
    ScopedOverride<AdSource> scripted{source};
    RecordingContentDelegate delegate;
    std::unique_ptr<Window> window = std::make_unique<Window>();
    std::shared_ptr<NavigationController> navigation = ScreenController::create<NavigationController>();
    std::shared_ptr<WatchedScreen> screen = ScreenController::create<WatchedScreen>();
};

TEST_F(FullScreenAdTest, PresentedOverTheScreenAndClosedByItsButton) {
    const auto ad = loadInterstitial();
    ASSERT_TRUE(ad);
    const int appearedBefore = screen->appeared;
    // Presenting is immediate: "will present" and the presented controller are visible at once,
    // while the appearance itself is waited for.
    ad->present(screen);
    FullScreenAdViewController* shown = FullScreenAd::screenOnShow();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->className(), QStringLiteral("FullScreenAdViewController"));
    EXPECT_EQ(navigation->presentedViewController(), shown);
    EXPECT_EQ(delegate.events, QStringList({"will present"}));
    ASSERT_TRUE(waitUntil([&] { return shown->isAppeared(); }));
    // The ad screen carries a mark showing it is a test creative.
    EXPECT_TRUE(findItem(shown->view(), "testAdMark"));
    EXPECT_EQ(findItem(shown->view(), "creativeTitle")->property("text").toString(), ad->creative().title);

    // Emits the close button's clicked signal directly instead of simulating a tap.
    QMetaObject::invokeMethod(findItem(shown->view(), "closeButton"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return delegate.events.size() == 2; }));
    EXPECT_EQ(delegate.events, QStringList({"will present", "dismissed"}));
    EXPECT_FALSE(FullScreenAd::screenOnShow());
    EXPECT_FALSE(navigation->presentedViewController());
    // Dismissing the ad brings the screen below back, and it appears exactly once more.
    EXPECT_EQ(screen->appeared, appearedBefore + 1) << "the screen below appears again";
}

TEST_F(FullScreenAdTest, OneFullScreenAdAtATime) {
    const auto first = loadInterstitial();
    const auto second = loadAd<AppOpenAd>([](AppOpenAd::LoadCompletion done) {
        AppOpenAd::load("unit-2", AdRequest{}, InterfaceOrientation::Portrait, done);
    });
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->orientation(), InterfaceOrientation::Portrait);
    // The second ad cannot present while the first is on show; it reports AdAlreadyOnScreen to the
    // same delegate.
    first->present(screen);
    second->present(screen);
    EXPECT_EQ(delegate.events,
              QStringList(
                  {"will present", "failed: " + adError(AdError::AdAlreadyOnScreen).localizedDescription()}));

    // Nor over a screen that has left the window.
    delegate.events.clear();
    FullScreenAd::screenOnShow()->closeAd();
    ASSERT_TRUE(waitUntil([] { return !FullScreenAd::screenOnShow(); }));
    // The first ad's dismissal also reaches the shared delegate, so the list is cleared again once
    // the ad is gone.
    delegate.events.clear();
    // A freshly created screen that was never put in a window cannot host the ad, which fails with
    // NoRootScreen and leaves nothing on show.
    second->present(ScreenController::create<ScreenController>());
    EXPECT_EQ(delegate.events,
              QStringList({"failed: " + adError(AdError::NoRootScreen).localizedDescription()}));
    EXPECT_FALSE(FullScreenAd::screenOnShow());
}

} // namespace

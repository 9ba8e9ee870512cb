/*
 * Tests the app-open ad path: the presenter ShowEngineOpenAds::showAppOpenAd decides whether to
 * show the held ad, and the loader EngineOpenAds loads a replacement. The table-driven test
 * freezes the clock, holds an ad for a fixed request screen and ages it, then checks the offer's
 * console lines, the shown ad and which screen the next load is for. Other tests cover unmerged
 * loads, the exclusion search over launchList and the login flag, and how currentTopViewController
 * walks windows and presentations. Every case shares the fixture's singletons, console and
 * scripted ad source, so each one resets or pops what it changed.
 */
#include "AdsFixture.h"

#include "ads/CurrentTopViewController.h"
#include "menu/MenuViewController.h"
#include "platform/core/UserDefaults.h"
#include "scans/home/ViewController.h"
#include "scans/text/TextViewController.h"

#include <chrono>

using namespace std::chrono_literals;

// Screens of the launch sequence, named as the exclusion test reads them; inside a namespace, which the
// plain class name leaves out.
namespace launchscreens {
// Its class name matches the first entry of launchList exactly, so the exclusion search stops
// after one check.
class SplashVC final : public ScreenController {
    Q_OBJECT
};
// No entry of launchList contains this class name, so all four entries are checked and the screen
// is not excluded.
class BlankViewController final : public ScreenController {
    Q_OBJECT
};
} // namespace launchscreens

namespace {

// Entries are checked in this order and each check writes one line, so tests can count how far the
// search went by its lines.
const QStringList launchList = {"SplashVC", "FullPagePromoInhouseVC", "FullScreenAdViewController",
                                "FBAudienceNetwork"};

// The offer's first line, as the presenter writes it for this list and screen.
QString offerLine(const QStringList& list, const ScreenController& screen) {
    // Each entry is wrapped in double quotes and the entries are joined with ", ", so {"a", "b"}
    // becomes ["a", "b"] in the line, followed by the screen's class name and description.
    QStringList quoted;
    for (const QString& entry : list)
        quoted << "\"" + entry + "\"";
    return "exculdeStringArray[" + quoted.join(", ") + "] " + screen.className() + " " + screen.description();
}

// One line per entry, in list order, each ending with the screen's class name; tests compare a
// prefix of this list to count the entries examined.
QStringList checkLines(const QStringList& entries, const QString& className) {
    QStringList lines;
    for (const QString& entry : entries)
        lines << "controlleritemCheck" + entry + " " + className;
    return lines;
}

class AppOpenAdsTest : public AdsTest {
protected:
    // Some cases set the login flag, and it would otherwise carry over into later tests and make
    // the exclusion search give a different answer.
    ~AppOpenAdsTest() override { UserDefaults::standard().remove(QStringLiteral("LOGIN_STATUS")); }
};

TEST_F(AppOpenAdsTest, OfferFollowsTheHeldAdsStateAndAge) {
    // OpenScreen is pushed onto the navigation stack, ExcludedScreen is a SplashVC that is pushed,
    // and ScreenInNoWindow is never pushed, so presenting over it fails.
    enum class Over { OpenScreen, ExcludedScreen, ScreenInNoWindow };
    // Which screen a new load must be for: the offered screen, or the fixed screen that asked for
    // the held ad.
    enum class LoadFor { Nothing, OfferedScreen, RequestScreen };
    struct Case {
        const char* name;
        bool held;
        std::chrono::milliseconds age; // of the held ad when the offer comes
        QString adUnitID;
        Over over;
        QStringList lines; // after the offer line; "*" stands for the failure's own line
        bool shown;
        LoadFor loads;
        bool stillHeld;
    };
    const QString unit = AdUnitIdentifier::appOpen;
    // A plain ScreenController matches no entry, so it produces the four check lines for the whole
    // list.
    const QStringList allChecks = checkLines(launchList, "ScreenController");
    // The cases fix the age limit: an ad 4 h - 1 ms old is shown, while one exactly 4 h old is let
    // go and reloaded for the offered screen. A negative age counts as fresh, and an empty
    // identifier does nothing at all.
    const QList<Case> cases = {
        {"none held", false, 0ms, unit, Over::OpenScreen, {}, false, LoadFor::OfferedScreen, false},
        {"fresh", true, 4h - 1ms, unit, Over::OpenScreen, allChecks + QStringList{"Ad ready"}, true,
         LoadFor::Nothing, true},
        {"exactly 4.0 h", true, 4h, unit, Over::OpenScreen, {}, false, LoadFor::OfferedScreen, false},
        {"older", true, 30h, unit, Over::OpenScreen, {}, false, LoadFor::OfferedScreen, false},
        {"load time in the future", true, -1h, unit, Over::OpenScreen, allChecks + QStringList{"Ad ready"},
         true, LoadFor::Nothing, true},
        {"excluded", true, 1h, unit, Over::ExcludedScreen, checkLines({"SplashVC"}, "SplashVC"), false,
         LoadFor::Nothing, true},
        {"failed to present", true, 1h, unit, Over::ScreenInNoWindow,
         allChecks + QStringList{"*", "Ad ready"}, false, LoadFor::RequestScreen, false},
        {"empty identifier", true, 1h, QString(), Over::OpenScreen, {}, false, LoadFor::Nothing, true},
    };
    // The held ad is loaded for this screen, which stays under each case's screen; after a failed
    // presentation or a close, the reload is for it.
    const auto requestScreen = pushScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetAppOpenAds();
        // The presenter's screen is noted before the offer, so the empty-identifier case can show
        // that the offer does not replace it.
        const auto placeholder = ShowEngineOpenAds::shared().contoller;
        std::shared_ptr<ScreenController> screen;
        if (c.over == Over::ScreenInNoWindow) {
            screen = ScreenController::create<ScreenController>();
        } else {
            screen = c.over == Over::ExcludedScreen ? ScreenController::create<launchscreens::SplashVC>()
                                                    : ScreenController::create<ScreenController>();
            // Only pushed screens are in a window; the ScreenInNoWindow screen stays out of it on
            // purpose.
            navigation->pushViewController(screen, false);
        }
        // The push's queued work has to finish before the clock is frozen and the ad is held.
        drainMainQueue();
        const QDateTime loadedAt = QDateTime::currentDateTime();
        // The clock is frozen at loadedAt before the ad is held, so its load time is exactly
        // loadedAt. Advancing by c.age then makes the age the presenter sees equal c.age; -1h
        // moves the clock back, putting the load time in the future.
        Clock::freeze(loadedAt);
        if (c.held)
            holdAppOpenAd(requestScreen);
        const std::shared_ptr<AppOpenAd> heldBefore = appOpenAd();
        Clock::advance(c.age);
        console.clear();
        // Loads are counted from here, so the held ad's own load is not counted as the offer's.
        const int loadsBefore = int(source->loads.size());

        ShowEngineOpenAds::shared().showAppOpenAd(screen, c.adUnitID, launchList);

        QStringList lines = console.lines();
        // An empty identifier stops the offer before the offer line is written.
        if (c.adUnitID.isEmpty()) {
            EXPECT_EQ(lines, QStringList());
            EXPECT_EQ(ShowEngineOpenAds::shared().contoller, placeholder);
        } else {
            ASSERT_FALSE(lines.isEmpty());
            // Once the offer line is taken, the rest of the lines must equal the case's lines
            // exactly.
            EXPECT_EQ(lines.takeFirst(), offerLine(launchList, *screen));
            EXPECT_EQ(ShowEngineOpenAds::shared().contoller, screen);
        }
        QStringList expected = c.lines;
        // For "failed to present" this turns allChecks + {"*", "Ad ready"} into allChecks +
        // {failure line, "Ad ready"}. The failure line is built from the NoRootScreen error's
        // debugDescription.
        if (const qsizetype failure = expected.indexOf("*"); failure >= 0)
            expected[failure] =
                "fullScreenAdFailedToPresent " + adError(AdError::NoRootScreen).debugDescription();
        EXPECT_EQ(lines, expected);
        // The presenter stores the identifier it was offered, even an empty one.
        EXPECT_EQ(appOpenAdUnitID(), c.adUnitID);
        FullScreenAdViewController* shown = FullScreenAd::screenOnShow();
        EXPECT_EQ(shown != nullptr, c.shown);
        if (shown) {
            // The ad is presented by the navigation controller, not by the offered screen.
            EXPECT_EQ(shown->presentingViewController(), navigation.get());
        }
        // An offer starts at most one load. The load uses the app-open unit with a plain request,
        // and its screen is the offered one when no fresh ad was held, or the request screen after
        // a failed presentation.
        ASSERT_EQ(int(source->loads.size()) - loadsBefore, c.loads == LoadFor::Nothing ? 0 : 1);
        if (c.loads != LoadFor::Nothing) {
            EXPECT_EQ(source->loads.last().format, AdFormat::AppOpen);
            EXPECT_EQ(source->loads.last().adUnitID, AdUnitIdentifier::appOpen);
            EXPECT_TRUE(source->loads.last().plainRequest);
            EXPECT_EQ(EngineOpenAds::shared().requestController,
                      c.loads == LoadFor::OfferedScreen ? screen : requestScreen);
        }
        // The held ad is either kept as it was or let go; it is never replaced by a different ad
        // during the offer.
        EXPECT_EQ(appOpenAd(), c.stillHeld ? heldBefore : nullptr);
        if (c.held) {
            EXPECT_EQ(appOpenLoadTime(), loadedAt) << "a load time is never cleared";
        }

        if (shown) {
            // Closing it reloads for the screen of the latest load request, not the screen it covered.
            console.clear();
            closeShownAd();
            EXPECT_EQ(console.lines(), QStringList({"fullScreenAdDismissed"}));
            // Still one load since loadsBefore: the offer that showed the ad started none, and the
            // close started this one.
            ASSERT_EQ(int(source->loads.size()) - loadsBefore, 1);
            EXPECT_EQ(source->loads.last().format, AdFormat::AppOpen);
            EXPECT_EQ(EngineOpenAds::shared().requestController, requestScreen);
            EXPECT_FALSE(appOpenAd());
            EXPECT_FALSE(FullScreenAd::screenOnShow());
        }
        // The ScreenInNoWindow screen was never pushed, so there is nothing to pop.
        if (screen->navigationController())
            navigation->popViewController(false);
        drainMainQueue();
    }
}

// Two loads for the same screen stay separate requests. Each fill replaces the held ad, so
// whichever completes last is held, even the earlier request. A new load request drops the held ad
// at once, and a failed load only writes its line.
TEST_F(AppOpenAdsTest, LoadsAreNeverMergedAndAFailedOneHoldsNothing) {
    EngineOpenAds::shared().loadAppOpenAd(home);
    EngineOpenAds::shared().loadAppOpenAd(home);
    // Two pending loads show that the second request did not join the first.
    ASSERT_EQ(source->pendingCount(), 2);
    source->fill(1, QStringLiteral("second"));
    drainMainQueue();
    ASSERT_TRUE(appOpenAd());
    EXPECT_EQ(appOpenAd()->creative().title, QStringLiteral("second"));
    EXPECT_EQ(appOpenAd()->orientation(), InterfaceOrientation::Portrait);
    EXPECT_EQ(appOpenAd()->fullScreenContentDelegate(), &EngineOpenAds::shared());
    source->fill(0, QStringLiteral("first"));
    drainMainQueue();
    EXPECT_EQ(appOpenAd()->creative().title, QStringLiteral("first"));

    EngineOpenAds::shared().loadAppOpenAd(home);
    EXPECT_FALSE(appOpenAd()) << "a load request lets the held ad go at once";
    console.clear();
    // The two earlier loads are complete, so index 0 is the third request.
    source->fail(0, AdError::NetworkError);
    drainMainQueue();
    EXPECT_EQ(console.lines(), QStringList({"Failed to load app open ad: " +
                                            adError(AdError::NetworkError).debugDescription()}));
    EXPECT_FALSE(appOpenAd());
    EXPECT_EQ(source->pendingCount(), 0) << "no retry of its own";
}

// The search goes through the list in order, writing a line per entry, and stops at the first
// entry that contains the screen's plain class name. An entry shorter than the name cannot contain
// it. A logged-in user is excluded at the first entry examined, so an empty list examines nothing
// and excludes nothing.
TEST_F(AppOpenAdsTest, ExclusionSearchesEachEntryForThePlainClassName) {
    struct Case {
        const char* name;
        std::shared_ptr<ScreenController> screen;
        QStringList list;
        bool loggedIn;
        bool excluded;
        int checked; // entries looked at before the answer
    };
    const QList<Case> cases = {
        {"splash screen", ScreenController::create<launchscreens::SplashVC>(), launchList, false, true, 1},
        // "ViewController" lies inside the ad screen's entry.
        {"home screen", ScreenController::create<ViewController>(), launchList, false, true, 3},
        {"the SDK's ad screen", ScreenController::create<FullScreenAdViewController>(), launchList, false,
         true, 3},
        {"text screen", ScreenController::create<TextViewController>(), launchList, false, false, 4},
        {"menu screen", ScreenController::create<MenuViewController>(), launchList, false, false, 4},
        {"launch-ad screen", ScreenController::create<launchscreens::BlankViewController>(), launchList,
         false, false, 4},
        {"an entry shorter than the name",
         ScreenController::create<TextViewController>(),
         {"ViewController"},
         false,
         false,
         1},
        {"logged in", ScreenController::create<TextViewController>(), launchList, true, true, 1},
        {"logged in, empty list", ScreenController::create<TextViewController>(), {}, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is set in every case, so one case's value never carries into the next.
        UserDefaults::standard().setBoolean(QStringLiteral("LOGIN_STATUS"), c.loggedIn);
        console.clear();
        EXPECT_EQ(ShowEngineOpenAds::shared().isControllerExcluded(c.list, *c.screen), c.excluded);
        // The lines must be the first `checked` check lines, showing where the search stopped.
        EXPECT_EQ(console.lines(), checkLines(c.list.mid(0, c.checked), c.screen->className()));
    }
}

// With a navigation controller as root, the top screen is its visible screen or whatever that
// screen presents. Any other root is followed through its presentations to the end of the chain.
TEST_F(AppOpenAdsTest, TopScreenIsTheNavigationsVisibleScreenOrTheEndOfThePresentationChain) {
    const auto text = pushScreen();
    EXPECT_EQ(currentTopViewController(), text);
    auto sheet = ScreenController::create<ScreenController>();
    text->present(sheet, false);
    drainMainQueue();
    EXPECT_EQ(currentTopViewController(), sheet) << "what the navigation controller presents";

    // A root that is no navigation controller: follow what it presents to the end.
    auto root = ScreenController::create<ScreenController>();
    auto first = ScreenController::create<ScreenController>();
    auto second = ScreenController::create<ScreenController>();
    // Making this window key and visible makes it the window that the lookup starts from.
    Window other;
    other.setRootViewController(root);
    other.makeKeyAndVisible();
    EXPECT_EQ(currentTopViewController(), root);
    root->present(first, false);
    drainMainQueue();
    first->present(second, false);
    drainMainQueue();
    EXPECT_EQ(currentTopViewController(), second);
    // A key window with no root has no top screen.
    other.setRootViewController(nullptr);
    EXPECT_EQ(currentTopViewController(), nullptr) << "a key window without a root screen";
}

TEST_F(AppOpenAdsTest, NoTopScreenWithoutAKeyWindowOrWithAnEmptyStack) {
    // An empty navigation stack gives no top screen, and neither does the lack of a key window
    // once the fixture's window is destroyed.
    navigation->setViewControllers({});
    EXPECT_EQ(currentTopViewController(), nullptr);
    window.reset();
    EXPECT_EQ(currentTopViewController(), nullptr);
}

} // namespace

#include "app_open_ads_test.moc"

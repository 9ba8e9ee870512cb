/*
 * Tests the app delegate's background and foreground handling without launching the app. The
 * fixture attaches a delegate to the shared Application, calls enterBackground and enterForeground
 * directly, and watches console lines, user defaults and the loads made through the scripted
 * source from AdsTest. Each return to the foreground prints a line, sets the state flag, raises
 * OPEN_ADS_COUNT and arms a half-second timer. When the timer fires it offers an app-open ad for
 * the screen that was on top at the return, resets the count and removes the fifth exclusion
 * entry. The first background move with a top screen asks for one app-open load per process.
 */
#include "../ads/AdsFixture.h"

#include "app/AppDelegate.h"
#include "platform/core/UserDefaults.h"
#include "platform/runtime/Application.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The list the launch fills, in its order, against which the offer lines are compared.
const QStringList launchList = {"SplashVC", "FullPagePromoInhouseVC", "FullScreenAdViewController",
                                "FBAudienceNetwork"};
const QString stateKey = QStringLiteral("KEY_CONTROLLER_STATE_CHECK");
const QString countKey = QStringLiteral("OPEN_ADS_COUNT");

// The application delegate's moves, driven through the application object as the window's and Qt's
// application state drive them, over screens on a navigation stack and ads from a scripted source.
class LifecycleHooksTest : public AdsTest {
protected:
    LifecycleHooksTest() {
        // Moved to the foreground before this fixture's delegate is set, so each test starts
        // active.
        Application::shared().enterForeground();
        Application::shared().setDelegate(&delegate);
        openAdPreloaded() = false;
        openAdExcludeList() = launchList;
    }
    ~LifecycleHooksTest() override {
        // Detached first, so that the following foreground move does not reach the delegate.
        Application::shared().setDelegate(nullptr);
        Application::shared().enterForeground();
        openAdPreloaded() = false;
        openAdExcludeList().clear();
    }

    static void toBackground() { Application::shared().enterBackground(); }
    static void toForeground() { Application::shared().enterForeground(); }
    QStringList offers() const {
        // An offer is any console line starting with the presenter's prefix.
        return console.lines().filter(QRegularExpression(QStringLiteral("^exculdeStringArray")));
    }
    static qint64 openAdsCount() { return UserDefaults::standard().integer(countKey); }
    int appOpenLoads() const {
        // Counts only the app-open loads among all loads the scripted source recorded.
        return int(std::count_if(
            source->loads.cbegin(), source->loads.cend(),
            [](const ScriptedAdSource::Load& load) { return load.format == AdFormat::AppOpen; }));
    }
    // The presenter's line for this list and screen.
    static QString offerLine(const QStringList& list, const ScreenController& screen) {
        // For example, the list {"A", "B"} and a screen of class C give exculdeStringArray["A",
        // "B"] C followed by the screen's description.
        return "exculdeStringArray[\"" + list.join("\", \"") + "\"] " + screen.className() + " " +
               screen.description();
    }

    AppDelegate delegate;
};

TEST_F(LifecycleHooksTest, EachReturnOffersTheScreenThenOnTopHalfASecondLater) {
    // Two extra entries, so each timer's trimming of the fifth entry can be seen.
    openAdExcludeList() << "Fifth"
                        << "Sixth";
    const auto first = pushScreen();
    toBackground();
    console.clear();
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    toForeground();
    // Only the foreground line prints at once, because the offer waits for its timer.
    EXPECT_EQ(console.lines(), QStringList({"app is in foreground"}));
    EXPECT_TRUE(UserDefaults::standard().boolean(stateKey));
    EXPECT_EQ(openAdsCount(), 1);

    // Before the first offer: another screen on top, and another return.
    runFor(150);
    const auto second = pushScreen();
    toBackground();
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    toForeground();
    EXPECT_EQ(openAdsCount(), 2);
    // Neither timer has fired yet.
    EXPECT_TRUE(offers().isEmpty());

    ASSERT_TRUE(waitUntil([&] { return offers().size() == 1; }, 3000));
    const qint64 firstDelay = sinceFirst.elapsed();
    EXPECT_GE(firstDelay, 500);
    EXPECT_LT(firstDelay, 1000);
    // The first timer's reset is visible here, because the second timer has not yet fired.
    EXPECT_EQ(openAdsCount(), 0) << "the first timer resets the count, the second is still to come";
    // The screen found at the first return, though another is on top by now; the fifth entry trimmed.
    EXPECT_EQ(offers().at(0), offerLine(launchList + QStringList{"Sixth"}, *first));

    ASSERT_TRUE(waitUntil([&] { return offers().size() == 2; }, 3000));
    const qint64 secondDelay = sinceSecond.elapsed();
    EXPECT_GE(secondDelay, 500);
    EXPECT_LT(secondDelay, 1000);
    EXPECT_EQ(offers().at(1), offerLine(launchList, *second)) << "one entry trimmed per timer";
    EXPECT_EQ(openAdExcludeList(), launchList);
    EXPECT_EQ(openAdsCount(), 0);
    // With no ad held, each offer loads one for its screen.
    EXPECT_EQ(EngineOpenAds::shared().requestController, second);
    // A further 600 ms, longer than half a second, still shows only two offers.
    runFor(600);
    EXPECT_EQ(offers().size(), 2) << "each timer fires once";
}

// The offer's delay on the movable clock: nothing a moment before half a second, the offer at it.
TEST_F(LifecycleHooksTest, TheOfferComesExactlyHalfASecondAfterTheReturn) {
    const auto top = pushScreen();
    toBackground();
    // Frozen after the background move, so that only the return's timer runs on the frozen clock.
    Clock::freeze(Clock::now());
    console.clear();
    toForeground();
    // One millisecond short of the delay.
    Clock::advance(std::chrono::milliseconds(499));
    EXPECT_TRUE(offers().isEmpty()) << "offered before half a second";
    EXPECT_EQ(openAdsCount(), 1);
    Clock::advance(std::chrono::milliseconds(1));
    EXPECT_EQ(offers(), QStringList{offerLine(launchList, *top)}) << "not offered at half a second";
    EXPECT_EQ(openAdsCount(), 0);
}

TEST_F(LifecycleHooksTest, TheFirstMoveToTheBackgroundWithATopScreenAsksForOneLoad) {
    // Without a root view controller there is no top screen.
    window->setRootViewController(nullptr);
    toBackground();
    EXPECT_EQ(console.lines(), QStringList({"app is in Background"}));
    // Even with no top screen, the background move writes the flag as false.
    EXPECT_TRUE(UserDefaults::standard().contains(stateKey));
    EXPECT_FALSE(UserDefaults::standard().boolean(stateKey));
    EXPECT_EQ(appOpenLoads(), 0);
    EXPECT_FALSE(openAdPreloaded()) << "no top screen: a later move may still ask";
    toForeground();
    EXPECT_EQ(console.lines(), QStringList({"app is in Background", "app is in foreground"}));
    EXPECT_TRUE(UserDefaults::standard().boolean(stateKey));
    EXPECT_FALSE(UserDefaults::standard().contains(countKey)) << "no top screen, no count";
    runFor(700);
    EXPECT_TRUE(offers().isEmpty()) << "and no offer";

    window->setRootViewController(navigation);
    toBackground();
    EXPECT_TRUE(openAdPreloaded());
    ASSERT_EQ(appOpenLoads(), 1);
    EXPECT_EQ(source->loads.last().adUnitID, AdUnitIdentifier::appOpen);
    // home is the fixture's top screen, which has been back on the stack since the root was
    // restored.
    EXPECT_EQ(EngineOpenAds::shared().requestController, home);
    // Two more round trips, and none of them asks for a further load.
    for (int i = 0; i < 2; ++i) {
        toForeground();
        toBackground();
    }
    EXPECT_EQ(appOpenLoads(), 1) << "once per process";
    EXPECT_FALSE(UserDefaults::standard().boolean(stateKey));
    toForeground();
    // Three returns with a top screen arm three timers, while the earlier return with no screen
    // armed none.
    ASSERT_TRUE(waitUntil([&] { return offers().size() == 3; }, 3000));
}

} // namespace

/*
 * Drives the launch from the splash into the launch-ad screen and checks what follows under each
 * network state. Offline, home is pushed at once. Online, the retry chains request an ad every two
 * seconds, and an ad can be shown over the screen and then closed. The file also covers how the
 * reachability monitor's failures and later changes are handled. Each test either reaches the
 * screen through reachLaunchAdScreen or sets the root itself, then moves the frozen clock with
 * pass() and reads the console lines, the stack size and the scripted source's interstitial load
 * count.
 */
#include "LaunchFixture.h"

#include "ads/HandleLaunchPrompt.h"
#include "platform/system/Reachability.h"

class LaunchAdScreenTest : public LaunchTest {
protected:
    // Runs the splash to its end: the launch-ad screen is pushed and has loaded.
    void reachLaunchAdScreen(NetworkConnection connection) {
        launch(connection);
        // Running the whole splash countdown is what pushes the launch-ad screen; the asserts
        // below stop the test if it was not pushed and loaded.
        pass(splashCountdown);
        ASSERT_NE(blank(), nullptr);
        ASSERT_TRUE(blank()->isViewLoaded());
    }
    // Compares the class name of the stack's top screen, so any screen of class ViewController
    // counts as home.
    bool homeOnTop() const { return top() && top()->className() == "ViewController"; }
};

TEST_F(LaunchAdScreenTest, OfflineGoesHomeAtOnceAndRevealsTheCloseButtonLaterOnTheCoveredScreen) {
    reachLaunchAdScreen(NetworkConnection::None);
    EXPECT_TRUE(homeOnTop()) << "pushed while the launch-ad screen was still loading";
    // Splash, launch-ad screen and home.
    EXPECT_EQ(stackSize(), 3);
    EXPECT_EQ(FullAdsListener::shared().fulladsdelegates, nullptr) << "no launch prompt";
    EXPECT_FALSE(console.lines().contains("ShoWFullads onlaunch"));
    ASSERT_TRUE(waitUntil([&] { return top()->isAppeared(); }));
    // Home now covers the launch-ad screen, so it is no longer appeared.
    EXPECT_FALSE(blank()->isAppeared());

    EXPECT_FALSE(crossButtonShown());
    const QStringList before = console.lines();
    // The close-button countdown ticks once a second from the load. At 3999 ms only three ticks
    // have fired; the next 1 ms brings the fourth, after which the timer is dropped.
    pass(3999ms);
    EXPECT_FALSE(crossButtonShown()) << "three ticks only count down";
    pass(1ms);
    EXPECT_TRUE(crossButtonShown()) << "the fourth tick shows it";
    EXPECT_EQ(blank()->fullAdTimer(), nullptr);
    EXPECT_EQ(console.lines(), before) << "the countdown writes nothing";
    EXPECT_EQ(stackSize(), 3);
}

TEST_F(LaunchAdScreenTest, OnlineWithoutAnAdTheRequestsRepeatEveryTwoSecondsAndTheCloseButtonGoesHome) {
    reachLaunchAdScreen(NetworkConnection::WiFi);
    // Two retry chains: the launch-ad screen's own, and the splash's "Ad not Ready" that reached the prompt.
    EXPECT_EQ(count("loadFullAdsOnLaunch"), 2);
    EXPECT_EQ(interstitialLoads(), 1) << "the splash's request";
    // Three armed timers are expected: the countdown plus one per chain.
    ASSERT_TRUE(armedTimers(3)) << "the close-button countdown and the two chains' timers";

    // Nothing new is requested until two full seconds after the load. At 1999 ms the count is
    // still 1; at 2000 ms each chain has made one request, so 1 + 2 = 3.
    pass(1999ms);
    EXPECT_EQ(interstitialLoads(), 1);
    pass(1ms);
    EXPECT_EQ(interstitialLoads(), 3) << "two seconds after the load, one request per chain";
    EXPECT_EQ(count("loadFullAdsOnLaunch"), 4);
    ASSERT_TRUE(armedTimers(3));
    EXPECT_FALSE(crossButtonShown());
    // Two more seconds add one request per chain, 3 + 2 = 5, and the close-button countdown
    // reaches its fourth second.
    pass(2s);
    EXPECT_EQ(interstitialLoads(), 5);
    EXPECT_TRUE(crossButtonShown()) << "four seconds after the load";

    ASSERT_TRUE(waitUntil([&] { return blank()->isAppeared(); }));
    // Tapping close pushes home. The chains' two timers stay armed and keep requesting, giving 5 +
    // 2 = 7 after two more seconds.
    ASSERT_TRUE(clickItem(blank()->crossButton()));
    drainMainQueue();
    EXPECT_TRUE(homeOnTop());
    EXPECT_TRUE(crossButtonShown()) << "the close action leaves the button as it is";
    ASSERT_TRUE(armedTimers(2));
    pass(2s);
    EXPECT_EQ(interstitialLoads(), 7) << "the retries go on under the home screen";
    EXPECT_TRUE(AdsMobFullAds::shared().contoller.get() == blank() ||
                AdsMobFullAds::shared().contoller.get() == splash());
}

TEST_F(LaunchAdScreenTest, OnlineTheAdShowsOverTheLaunchAdScreenAndItsCloseGoesHomeOnce) {
    reachLaunchAdScreen(NetworkConnection::WiFi);
    // fillFirst makes the pending interstitial load succeed; draining the queue delivers the
    // result.
    source->fillFirst(AdFormat::Interstitial); // the splash's load brings an ad
    drainMainQueue();
    ASSERT_TRUE(interstitial());
    ASSERT_TRUE(armedTimers(3));
    // At the chains' next two-second hop the ready ad is shown.
    pass(2s);
    ASSERT_NE(FullScreenAd::screenOnShow(), nullptr);
    EXPECT_EQ(count("Show Full Adsqqqq"), 2)
        << "both chains end: one showed the ad, the other found it on show";
    // Only the splash and the launch-ad screen: home is not pushed while the ad is on show.
    EXPECT_EQ(stackSize(), 2);

    console.clear();
    closeShownAd();
    // When the top-screen line was written, the launch-ad screen was still on top; home is on top
    // only afterwards.
    const QStringList closing = console.lines();
    ASSERT_GE(closing.size(), 3);
    EXPECT_EQ(closing.at(0), "Full AdsClosedhhhh");
    EXPECT_EQ(closing.at(1), "Full Ads Closedrrrryyyyyy" + splash()->description())
        << "the screen of the latest load";
    EXPECT_EQ(closing.at(2), "The current top view controller is: " + blank()->description());
    EXPECT_TRUE(homeOnTop());
    EXPECT_EQ(stackSize(), 3);
    EXPECT_FALSE(crossButtonShown());
    auto prompt = FullAdsListener::shared().fulladsdelegates;
    // The prompt object that serves as the ad listener's delegate is also the close listener's
    // delegate.
    EXPECT_EQ(AppFullAdsCloseListner::shared().fulladsclosedelegates,
              std::dynamic_pointer_cast<AppFullAdsCloseProtocol>(prompt));

    // A later ad that closes over the home screen only says what is on top.
    ScreenController* home = top();
    // Waits for home to appear, so the next ad is shown over it.
    ASSERT_TRUE(waitUntil([&] { return home->isAppeared(); }));
    ASSERT_TRUE(source->fillFirst(AdFormat::Interstitial)) << "the dismissal started a reload";
    drainMainQueue();
    AdsMobFullAds::shared().showFullAds(home->sharedFromThis(), AdUnitIdentifier::interstitial);
    console.clear();
    closeShownAd();
    // The third line names home, and the stack stays at three.
    EXPECT_EQ(console.lines().at(2), "The current top view controller is: " + home->description());
    EXPECT_EQ(stackSize(), 3) << "nothing pushed";
}

TEST_F(LaunchAdScreenTest, TheNetworkMonitorDecidesOnceAndThenOnlyReports) {
    struct Case {
        const char* name;
        std::optional<Error> makeFailure;
        std::optional<Error> startFailure;
        const char* consoleLine;
        bool prompt;
    };
    const Error broken(ReachabilityError::NoBackend, QStringLiteral("No network view"));
    // In the first case the monitor cannot be created, so the launch acts as if offline and goes
    // home without the prompt. In the second case the monitor exists but cannot start, and the
    // online path with its prompt goes on.
    const Case cases[] = {
        {"no monitor: as without a network", broken, std::nullopt,
         "Unable to create Reachability: No network view", false},
        {"a notifier that cannot start: the load goes on", std::nullopt, broken, "Unable to start notifier",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case clears the ad state and the console and sets a fresh root, so lines from the
        // previous case do not count.
        forgetAdState();
        console.clear();
        network.emplace(NetworkConnection::WiFi);
        network->hand.makeFailure = c.makeFailure;
        network->hand.startFailure = c.startFailure;
        window->setRootViewController(
            Storyboard::named(QStringLiteral("Main")).instantiateInitialViewController());
        drainMainQueue();
        pass(splashCountdown);
        EXPECT_TRUE(console.lines().contains(QLatin1String(c.consoleLine)));
        EXPECT_EQ(console.lines().contains("ShoWFullads onlaunch"), c.prompt);
        EXPECT_EQ(homeOnTop(), !c.prompt);
    }

    // With a working monitor a change writes one line and does nothing else.
    forgetAdState();
    // Offline again, this time with a working monitor, so the later changes arrive after the
    // launch has already decided.
    network.emplace(NetworkConnection::None);
    window->setRootViewController(
        Storyboard::named(QStringLiteral("Main")).instantiateInitialViewController());
    drainMainQueue();
    pass(splashCountdown);
    ASSERT_EQ(blank()->reachability()->connection(), NetworkConnection::None);
    const int stack = stackSize();
    const auto loads = interstitialLoads();
    console.clear();
    // Each change is awaited until its console line arrives, since the report is not written at
    // once.
    network->set(NetworkConnection::Cellular);
    ASSERT_TRUE(waitUntil([&] { return !console.lines().isEmpty(); }));
    network->set(NetworkConnection::None);
    ASSERT_TRUE(waitUntil([&] { return console.lines().size() == 2; }));
    drainMainQueue();
    EXPECT_EQ(console.lines(), QStringList({"Network available", "Network not available"}));
    EXPECT_EQ(stackSize(), stack);
    // Neither the stack nor the ad loads move: after its first decision the monitor only reports.
    EXPECT_EQ(interstitialLoads(), loads);
}

/*
 * Checks the splash screen's countdown and hand-off. It prints one console digit per second from 6
 * down to 0, pushes the launch-ad screen on that last tick, and makes a single interstitial
 * request with the splash as the controller. The second test builds the splash by hand in setups
 * the launch does not expect: no navigation controller, or a scene swapped for a plain screen. It
 * checks that the request still goes out and that pushing stops where a scene is missing.
 */
#include "LaunchFixture.h"

namespace {
// Keeps only one-character digit lines, which are the countdown's, and ignores all other console
// output.
QStringList countdownLines(const QStringList& lines) {
    QStringList countdown;
    for (const QString& line : lines)
        if (line.size() == 1 && line.at(0).isDigit())
            countdown << line;
    return countdown;
}
} // namespace

class SplashTest : public LaunchTest {};

TEST_F(SplashTest, CountsDownOnceASecondThenPushesTheLaunchAdScreenAndAsksForOneAdOverItself) {
    launch(NetworkConnection::WiFi);
    ASSERT_NE(splash(), nullptr);
    EXPECT_EQ(top(), splash());

    // The first tick comes one second after the splash appears: nothing at 999 ms, "6" at 1000 ms.
    pass(999ms);
    EXPECT_TRUE(countdownLines(console.lines()).isEmpty()) << "no tick before a second has passed";
    pass(1ms);
    EXPECT_EQ(countdownLines(console.lines()), QStringList({"6"}));
    for (int tick = 0; tick < 5; ++tick)
        pass(1s);
    EXPECT_EQ(countdownLines(console.lines()), QStringList({"6", "5", "4", "3", "2", "1"}));
    // Seven ticks in all. The first six print 6 to 1, and the seventh, at 7 s, prints 0 and moves
    // on, so at 6.999 s nothing is pushed and no ad has been asked for.
    pass(999ms);
    EXPECT_EQ(stackSize(), 1) << "the count reached 0 on the sixth tick; the seventh moves on";
    EXPECT_TRUE(source->loads.isEmpty());

    pass(1ms);
    const QStringList lines = console.lines();
    EXPECT_EQ(countdownLines(lines), QStringList({"6", "5", "4", "3", "2", "1", "0"}));
    ASSERT_EQ(stackSize(), 2);
    EXPECT_EQ(top(), blank());
    // The splash drops its timer once the countdown has ended.
    EXPECT_EQ(splash()->splashTimer(), nullptr);
    // The request comes after the push (the launch-ad screen's load already ran), with the splash screen.
    ASSERT_EQ(source->loads.size(), 1);
    EXPECT_EQ(source->loads.first().format, AdFormat::Interstitial);
    EXPECT_EQ(source->loads.first().adUnitID, AdUnitIdentifier::interstitial);
    EXPECT_EQ(AdsMobInitFullAds::shared().contoller.get(), splash());
    EXPECT_LT(lines.indexOf("ShoWFullads onlaunch"), lines.lastIndexOf("loadFullAdsOnLaunch"))
        << "the splash's \"Ad not Ready\" reached the prompt the launch-ad screen had made";

    pass(30s);
    EXPECT_EQ(countdownLines(console.lines()).size(), 7) << "each splash counts down once";
    EXPECT_EQ(stackSize(), 2) << "exactly one launch-ad screen";
}

// What the splash does when its stack or the storyboard is not what the launch expects: it still asks for
// the ad, pushes nothing it should not, and says which scene it missed.
TEST_F(SplashTest, WithoutANavigationControllerOrTheRightScenesTheLaunchStopsWhereItIs) {
    struct Case {
        const char* name;
        bool inNavigation;
        const char* replacedScene; // registered as a plain screen instead
        NetworkConnection connection;
        const char* consoleLine;
        // How many screens should be pushed onto the stack beyond the splash.
        int pushed;
    };
    const Case cases[] = {
        {"no navigation controller", false, nullptr, NetworkConnection::WiFi, nullptr, 0},
        {"no launch-ad scene", true, "BlankViewController", NetworkConnection::WiFi,
         "Storyboard \"Main\" has no scene \"BlankViewController\" of class BlankViewController", 0},
        {"no home scene", true, "ViewController", NetworkConnection::None,
         "Storyboard \"Main\" has no scene \"ViewController\" of class ViewController", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the real scenes, since the previous case may have replaced one, and clears the
        // root so the previous splash goes away.
        registerMainStoryboard();
        forgetAdState();
        source->loads.clear();
        window->setRootViewController(nullptr);
        drainMainQueue();
        console.clear();
        if (c.replacedScene)
            Storyboard::named(QStringLiteral("Main"))
                .registerScene<ScreenController>(QLatin1String(c.replacedScene), QUrl());
        network.emplace(c.connection);
        auto splashScreen = Storyboard::named(QStringLiteral("Main")).instantiate<SplashVC>("SplashVC");
        // The stack is made in every case so its size can be checked; without navigation it stays
        // empty.
        auto stack = ScreenController::create<NavigationController>();
        if (c.inNavigation) {
            stack->setViewControllers({splashScreen});
            window->setRootViewController(stack);
        } else {
            window->setRootViewController(splashScreen);
        }
        window->makeKeyAndVisible();
        drainMainQueue();

        pass(splashCountdown);
        // The countdown still reaches 0 exactly once.
        EXPECT_EQ(console.lines().count("0"), 1);
        EXPECT_EQ(stack->viewControllers().size(), c.inNavigation ? 1 + c.pushed : 0);
        ASSERT_EQ(interstitialLoads(), 1) << "the ad request is made in every case";
        // In every case the splash is the request's controller.
        EXPECT_EQ(AdsMobInitFullAds::shared().contoller, splashScreen);
        if (c.consoleLine)
            EXPECT_TRUE(console.lines().contains(QLatin1String(c.consoleLine)))
                << console.lines().join('\n').toStdString();
    }
}

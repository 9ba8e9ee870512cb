/*
 * Launches the app once for the whole suite in SetUpTestSuite, offline and with an invalid support
 * address in the preferences. Each test then reads that same launched app: the stack the splash
 * leaves, the console trace, the open-ad exclusion list and test device identifiers, the window's
 * style and size, and background and foreground moves. Because the app is launched only once, the
 * tests share its state and its one console record.
 */
#include "LaunchSupport.h"
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "app/AppSettings.h"
#include "glyphora/MainStoryboard.h"
#include "platform/adsdk/FullScreenAdViewController.h"
#include "platform/adsdk/MobileAds.h"
#include "platform/core/ApplicationDirectories.h"
#include "platform/runtime/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <gtest/gtest.h>

// One launch per process, as on the device: every check reads the same launched app.
class Launch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home = new TemporaryAppHome;
        // Written before launch, so the refusal report run at launch sees it; that refusal is the
        // first console line expected below.
        QSettings(ApplicationDirectories::preferencesFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Settings/SupportAddress"), QStringLiteral("not an address"));
        // Created before launch so that it captures the launch's lines.
        console = new ConsoleRecorder;
        // Offline, with the real test ads: the launch goes from the splash straight to the home screen.
        network = new LaunchNetwork(NetworkConnection::None);
        Clock::freeze(Clock::now());
        registerMainStoryboard();
        Application::shared().launch(AppDelegate::staticMetaObject);
        ASSERT_TRUE(passSplash());
    }
    // Undoes the setup in reverse order.
    static void TearDownTestSuite() {
        Clock::reset();
        delete network;
        delete console;
        delete home;
    }
    static TemporaryAppHome* home;
    static ConsoleRecorder* console;
    static LaunchNetwork* network;
};
// Null until SetUpTestSuite fills them, and deleted in TearDownTestSuite.
TemporaryAppHome* Launch::home = nullptr;
ConsoleRecorder* Launch::console = nullptr;
LaunchNetwork* Launch::network = nullptr;

TEST_F(Launch, OfflineGoesFromTheSplashCountdownStraightToTheHomeScreen) {
    NavigationController* stack = launchedStack();
    ASSERT_NE(stack, nullptr);
    // Offline, the splash leaves three screens behind: the splash itself, a blank screen, and the
    // home screen on top.
    ASSERT_EQ(stack->viewControllers().size(), 3);
    EXPECT_EQ(stack->viewControllers().at(0)->className(), "SplashVC");
    EXPECT_EQ(stack->viewControllers().at(1)->className(), "BlankViewController");
    EXPECT_EQ(stack->topViewController()->className(), "ViewController");
    // The splash's ad request fails as the device is offline; nobody retries it.
    ASSERT_TRUE(waitUntil([] {
        return console->lines().contains(
            "Failed to load interstitial ad with error: Network Error: The Internet connection appears to be "
            "offline.");
    }));
    // Waits a little past the failure line so that any retry would appear; the full comparison
    // then shows that none came.
    runFor(100);
    EXPECT_EQ(
        console->lines(),
        QStringList({"Setting Settings/SupportAddress refused: \"not an address\" is not a mail address; "
                     "using \"feedback@glyphora.app\"",
                     "6", "5", "4", "3", "2", "1", "0",
                     "Failed to load interstitial ad with error: Network Error: The Internet connection "
                     "appears to be offline."}));
}

TEST_F(Launch, RefusesAnInvalidSettingWithAConsoleLine) {
    EXPECT_TRUE(console->lines().contains(
        QStringLiteral("Setting Settings/SupportAddress refused: \"not an address\" is not a mail address; "
                       "using \"feedback@glyphora.app\"")));
}

TEST_F(Launch, FillsTheExclusionListInOrderAndStartsTheAdSdk) {
    EXPECT_EQ(openAdExcludeList(), QStringList({"SplashVC", "FullPagePromoInhouseVC",
                                                "FullScreenAdViewController", "FBAudienceNetwork"}));
    // The third entry names the ad SDK's own full-screen screen as the exclusion test will read it.
    EXPECT_EQ(openAdExcludeList().at(2), ScreenController::create<FullScreenAdViewController>()->className());
    // The identifiers are set some time after launch, so the test waits for them before comparing.
    ASSERT_TRUE(waitUntil([] { return !MobileAds::shared().testDeviceIdentifiers().isEmpty(); }));
    EXPECT_EQ(MobileAds::shared().testDeviceIdentifiers(),
              QStringList({AppSettings::testDeviceIdentifier()}));
}

TEST_F(Launch, ShowsTheHomeSceneInALightPhoneSizedWindow) {
    Window* window = Application::shared().keyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(AppDelegate::current()->window(), window);
    EXPECT_EQ(window->overrideUserInterfaceStyle(), Window::InterfaceStyle::Light);
    auto* navigation = qobject_cast<NavigationController*>(window->rootViewController());
    ASSERT_NE(navigation, nullptr);
    ASSERT_NE(navigation->topViewController(), nullptr);
    EXPECT_EQ(navigation->topViewController()->className(), "ViewController");
    ASSERT_TRUE(waitUntil([&] { return navigation->topViewController()->isAppeared(); }));

    const QImage frame = window->quickWindow()->grabWindow();
    ASSERT_EQ(frame.size(), Window::phoneSize);
    // The scene drew something: more than one colour on screen.
    QSet<QRgb> colours;
    // Sampling every eighth pixel in both directions, more than five distinct colours counts as a
    // drawn scene.
    for (int y = 0; y < frame.height(); y += 8)
        for (int x = 0; x < frame.width(); x += 8)
            colours.insert(frame.pixel(x, y));
    EXPECT_GT(colours.size(), 5);
}

TEST_F(Launch, MinimisingTheWindowMovesToTheBackgroundAndRestoringItBringsItBack) {
    QQuickWindow* window = Application::shared().keyWindow()->quickWindow();
    window->showMinimized();
    // Each state change is waited for, since minimising and restoring reach the application
    // through the window system.
    EXPECT_TRUE(waitUntil([] { return Application::shared().state() == Application::State::Background; }));
    window->showNormal();
    EXPECT_TRUE(waitUntil([] { return Application::shared().state() == Application::State::Active; }));
}

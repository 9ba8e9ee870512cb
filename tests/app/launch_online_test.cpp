#include "LaunchSupport.h"
#include "TestSupport.h"

#include "ads/AdsMobInitFullAds.h"
#include "app/AppDelegate.h"
#include "glyphora/MainStoryboard.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/FullScreenAdViewController.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/core/Timer.h"
#include "platform/runtime/Application.h"
#include "platform/ui/Window.h"

#include <QQuickItem>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

// The real app online, with the real test ads: the splash, the launch-ad screen with its interstitial, and
// the home screen once the person closes the ad. One launch per process, as on the device.
TEST(LaunchOnline, FromTheSplashThroughTheLaunchInterstitialToTheHomeScreen) {
    TemporaryAppHome home;
    ConsoleRecorder console;
    LaunchNetwork network(NetworkConnection::WiFi);
    Clock::freeze(Clock::now());
    registerMainStoryboard();
    Application::shared().launch(AppDelegate::staticMetaObject);
    NavigationController* stack = launchedStack();
    ASSERT_NE(stack, nullptr);

    ASSERT_TRUE(passSplash());
    ASSERT_EQ(stack->viewControllers().size(), 2);
    ScreenController* splash = stack->viewControllers().at(0).get();
    ScreenController* blank = stack->viewControllers().at(1).get();
    // The splash's request brings the first ad after the test ads' load delay; the prompt's two chains
    // (the launch-ad screen's and the splash's) arm their timers.
    ASSERT_TRUE(waitUntil([] { return interstitial() != nullptr; }));
    ASSERT_TRUE(waitUntil([] { return Timer::scheduledCount() == 3; }));
    Clock::advance(2s);
    FullScreenAdViewController* ad = FullScreenAd::screenOnShow();
    ASSERT_NE(ad, nullptr);
    ASSERT_TRUE(waitUntil([&] { return ad->isAppeared(); }));
    ASSERT_TRUE(clickItem(findItem(ad->view(), "closeButton")));
    ASSERT_TRUE(waitUntil([&] {
        return stack->topViewController()->className() == "ViewController" &&
               stack->topViewController()->isAppeared();
    }));
    EXPECT_FALSE(findItem(blank->view(), "crossButton")->isVisible());

    // Both chains end when the ad shows: the second finds it on show already, and its presentation fails.
    EXPECT_EQ(console.lines(),
              QStringList({"6", "5", "4", "3", "2", "1", "0", "ShoWFullads onlaunch", "loadFullAdsOnLaunch",
                           "loadFullAdsOnLaunch", "Present", "Ad will present full screen content.",
                           "Show Full Adsqqqq", "Present", "Show Full Adsqqqq", "Full AdsClosedhhhh",
                           "Full Ads Closedrrrryyyyyy" + splash->description(),
                           "The current top view controller is: " + blank->description()}));
    Clock::reset();
}

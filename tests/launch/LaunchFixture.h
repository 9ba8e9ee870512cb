#pragma once

#include "LaunchSupport.h"
#include "ScreenHarness.h"
#include "ScriptedAdSource.h"
#include "TestSupport.h"

#include "ads/AdUnitIdentifiers.h"
#include "ads/AdsMobFullAds.h"
#include "ads/AdsMobInitFullAds.h"
#include "ads/AppFullAdsCloseListner.h"
#include "ads/FullAdsCloseListener.h"
#include "ads/FullAdsListener.h"
#include "glyphora/MainStoryboard.h"
#include "launch/BlankViewController.h"
#include "launch/SplashVC.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/FullScreenAdViewController.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

#include <QQuickItem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

// The storyboard's first scene (the splash inside the navigation controller) in a shown window, on a clock
// that moves only when the test moves it, with ads from the harness's scripted source.
class LaunchTest : public ScreenHarness {
protected:
    LaunchTest() : ScreenHarness({.appDelegate = false}) {
        Clock::freeze(Clock::now());
        forgetAdState();
    }
    ~LaunchTest() override {
        if (FullScreenAdViewController* shown = FullScreenAd::screenOnShow())
            shown->dismiss(false);
        // Retry chains still under way (some may still be hopping between queues) end at their next
        // request, which nobody hears any more.
        forgetAdState();
        for (int round = 0; round < 3; ++round) {
            runFor(30);
            Clock::advance(10s);
            drainMainQueue();
        }
        forgetAdState();
        closeWindow();
        drainMainQueue();
        registerMainStoryboard(); // scenes a test replaced come back
        Clock::reset();
    }

    // Shows the first scene with the device's network at `connection`.
    void launch(NetworkConnection connection) {
        network.emplace(connection);
        window->setRootViewController(
            Storyboard::named(QStringLiteral("Main")).instantiateInitialViewController());
        window->makeKeyAndVisible();
        ASSERT_TRUE(waitUntil([&] { return splash()->isAppeared(); }));
    }
    // Moves the clock on and lets the main queue run.
    void pass(std::chrono::milliseconds time) {
        Clock::advance(time);
        drainMainQueue();
    }
    // Waits until `count` timers are waiting to fire: the retry chains' hops have armed their timers.
    bool armedTimers(int count) {
        return waitUntil([&] { return Timer::scheduledCount() == count; });
    }

    // The stack the storyboard made, which the window holds.
    NavigationController* rootStack() const {
        return qobject_cast<NavigationController*>(window->rootViewController());
    }
    SplashVC* splash() const { return firstOnStack<SplashVC>(rootStack()); }
    BlankViewController* blank() const { return firstOnStack<BlankViewController>(rootStack()); }
    ScreenController* top() const { return rootStack()->topViewController(); }
    int stackSize() const { return int(rootStack()->viewControllers().size()); }
    // The close button's own flag: whether it shows when its screen is on show (it may be covered).
    bool crossButtonShown() const {
        QQuickItem* button = blank()->crossButton();
        QQuickItem* screen = blank()->view();
        const bool screenShown = screen->isVisible();
        screen->setVisible(true);
        const bool shown = button && button->isVisible();
        screen->setVisible(screenShown);
        return shown;
    }
    int interstitialLoads() const { return source->loadCount(AdFormat::Interstitial); }
    // Taps the close button of the full-screen ad on show and waits until it has gone.
    void closeShownAd() {
        FullScreenAdViewController* shown = FullScreenAd::screenOnShow();
        ASSERT_TRUE(shown);
        ASSERT_TRUE(waitUntil([&] { return shown->isAppeared(); }));
        ASSERT_TRUE(clickItem(findItem(shown->view(), "closeButton")));
        ASSERT_TRUE(waitUntil([] { return FullScreenAd::screenOnShow() == nullptr; }));
        drainMainQueue();
    }
    int count(const QString& line) const { return int(console.lines().count(line)); }

    std::optional<LaunchNetwork> network;
};

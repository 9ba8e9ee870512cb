#pragma once

#include "ScreenHarness.h"
#include "ScriptedAdSource.h"
#include "TestSupport.h"

#include "ads/AdUnitIdentifiers.h"
#include "ads/AdsMobFullAds.h"
#include "ads/AdsMobInitFullAds.h"
#include "ads/EngineOpenAds.h"
#include "ads/FullAdsListener.h"
#include "ads/ShowEngineOpenAds.h"
#include "platform/adsdk/AppOpenAd.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/FullScreenAdViewController.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/core/Clock.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

#include <QQuickItem>
#include <gtest/gtest.h>
#include <memory>

// Shared pieces of the advertising tests: ads from a scripted source, a listener that records the
// interstitial events, and screens on a navigation stack shown in a window.

// Remembers every interstitial event and the screen it carried.
class RecordingFullAdsListener final : public FullAdsListenerProtocol {
public:
    void onFullAdsLoad() override { events << QStringLiteral("onFullAdsLoad"); }
    void onFullAdsFailed(const QString& message,
                         const std::shared_ptr<ScreenController>& controller) override {
        events << QStringLiteral("onFullAdsFailed ") + message;
        screens << controller;
    }
    void onFullAdClosed(const std::shared_ptr<ScreenController>& controller) override {
        events << QStringLiteral("onFullAdClosed");
        screens << controller;
    }
    QStringList events;
    QList<std::shared_ptr<ScreenController>> screens;
};

// Plain screens on the harness's navigation stack, without the app's delegate, and a fresh record of the
// interstitial events.
class AdsTest : public ScreenHarness {
protected:
    AdsTest() : ScreenHarness({.appDelegate = false}) {
        resetAppOpenAds();
        forgetAdState();
        FullAdsListener::shared().fulladsdelegates = listener;
        showStack(home);
    }
    ~AdsTest() override {
        if (FullScreenAdViewController* shown = FullScreenAd::screenOnShow())
            shown->dismiss(false);
        drainMainQueue();
        forgetAdState();
        resetAppOpenAds();
    }

    // Nothing held, no load time, placeholder screens, the clock back to real time.
    static void resetAppOpenAds() {
        appOpenAd().reset();
        appOpenLoadTime().reset();
        appOpenAdUnitID().clear();
        EngineOpenAds::shared().requestController = ScreenController::create<ScreenController>();
        ShowEngineOpenAds::shared().contoller = ScreenController::create<ScreenController>();
        Clock::reset();
    }

    // A plain screen pushed over the home screen.
    std::shared_ptr<ScreenController> pushScreen() {
        auto screen = ScreenController::create<ScreenController>();
        navigation->pushViewController(screen, false);
        drainMainQueue();
        return screen;
    }
    // Makes the loader hold an interstitial, as a load for `controller` that succeeded.
    void holdInterstitial(const std::shared_ptr<ScreenController>& controller) {
        AdsMobInitFullAds::shared().loadFullAds(controller, AdUnitIdentifier::interstitial);
        source->fill(source->pendingCount() - 1);
        drainMainQueue();
        ASSERT_TRUE(interstitial());
    }
    // Makes the app-open loader hold an ad, as a load for `controller` that succeeded.
    void holdAppOpenAd(const std::shared_ptr<ScreenController>& controller) {
        EngineOpenAds::shared().loadAppOpenAd(controller);
        source->fill(source->pendingCount() - 1, QStringLiteral("App-open creative"));
        drainMainQueue();
        ASSERT_TRUE(appOpenAd());
    }
    // Taps the close button of the full-screen ad on show and waits until it has gone.
    void closeShownAd() {
        FullScreenAdViewController* shown = FullScreenAd::screenOnShow();
        ASSERT_TRUE(shown);
        QQuickItem* close = findItem(shown->view(), "closeButton");
        ASSERT_TRUE(close);
        QMetaObject::invokeMethod(close, "clicked");
        ASSERT_TRUE(waitUntil([] { return FullScreenAd::screenOnShow() == nullptr; }));
        drainMainQueue();
    }

    std::shared_ptr<RecordingFullAdsListener> listener = std::make_shared<RecordingFullAdsListener>();
    std::shared_ptr<ScreenController> home = ScreenController::create<ScreenController>();
};

/*
 * Builds and tears down each screen test's fixture. The constructor installs the scripted ad
 * override when asked, registers the storyboard and sets the delegate. showStack puts a new
 * navigation controller in the window. The destructor releases the screens and window, runs queued
 * work, then detaches the delegate.
 */
#include "ScreenHarness.h"

#include "ads/AdsMobFullAds.h"
#include "ads/AdsMobInitFullAds.h"
#include "ads/AppFullAdsCloseListner.h"
#include "ads/FullAdsCloseListener.h"
#include "ads/FullAdsListener.h"
#include "glyphora/MainStoryboard.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/runtime/Application.h"

// Resets each shared holder so that no controller or delegate from one test reaches the next.
void forgetAdState() {
    interstitial().reset();
    AdsMobInitFullAds::shared().contoller.reset();
    AdsMobFullAds::shared().contoller.reset();
    FullAdsListener::shared().fulladsdelegates.reset();
    FullAdsCloseListener::shared().fulladsdelegates.reset();
    AppFullAdsCloseListner::shared().fulladsclosedelegates.reset();
}

ScreenHarness::ScreenHarness(ScreenSetup setup)
    : window(std::make_unique<Window>(setup.windowSize)), m_delegateInUse(setup.appDelegate) {
    // `source` is declared before `m_scriptedAds`, so it already exists here. The override lasts
    // as long as the harness.
    if (setup.scriptedAds)
        m_scriptedAds.emplace(source);
    registerMainStoryboard();
    if (m_delegateInUse)
        Application::shared().setDelegate(&delegate);
}

ScreenHarness::~ScreenHarness() {
    closeWindow();
    // Runs work queued by the closing screens while the delegate is still set.
    drainMainQueue();
    if (m_delegateInUse)
        Application::shared().setDelegate(nullptr);
}

void ScreenHarness::showStack(std::shared_ptr<ScreenController> root) {
    navigation = ScreenController::create<NavigationController>();
    navigation->setViewControllers({std::move(root)});
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    drainMainQueue();
}

void ScreenHarness::closeWindow() {
    // The stack goes before the window that shows it.
    navigation.reset();
    window.reset();
}

#pragma once

#include "ScriptedAdSource.h"
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "platform/core/Services.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QSize>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Empties what the ad services and the listener holders keep from one test to the next.
void forgetAdState();

// What a screen test sets up beyond what every one gets.
struct ScreenSetup {
    QSize windowSize = Window::phoneSize;
    // The application's delegate is the app's own, as in the running app.
    bool appDelegate = true;
    // Loads go to the harness's scripted source; otherwise to the platform's own (its bundled test
    // creatives).
    bool scriptedAds = true;
};

// The set-up every screen test shares: a temporary app home, a console recorder, ads from a scripted source
// that answers only when the test says so, the app's delegate and the storyboard "Main", and a window for a
// navigation stack. Torn down screens first, then the window, then the delegate.
class ScreenHarness : public ::testing::Test {
protected:
    explicit ScreenHarness(ScreenSetup setup = {});
    ~ScreenHarness() override;

    // Shows a navigation stack with `root` at its bottom in the window, and lets it settle.
    void showStack(std::shared_ptr<ScreenController> root);
    // Lets go of the navigation stack, then of the window that shows it. The tear-down does it too; a test
    // with more to end after the window calls it first.
    void closeWindow();

    TemporaryAppHome appHome;
    ConsoleRecorder console;
    std::shared_ptr<ScriptedAdSource> source = std::make_shared<ScriptedAdSource>();
    AppDelegate delegate;
    std::unique_ptr<Window> window;
    std::shared_ptr<NavigationController> navigation;

private:
    std::optional<ScopedOverride<AdSource>> m_scriptedAds;
    bool m_delegateInUse;
};

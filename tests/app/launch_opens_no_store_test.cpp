/*
 * Launches the app with the Main storyboard's initial scene replaced by a bare navigation stack
 * holding one plain screen, so no home screen is reached. It checks that the delegate has not
 * opened its persistent store and that the application-support directory stays empty. The first
 * call to persistentContainer() then creates files there.
 */
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "glyphora/MainStoryboard.h"
#include "platform/core/ApplicationDirectories.h"
#include "platform/runtime/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

#include <QDir>
#include <gtest/gtest.h>

// A run that never reaches the home screen never opens the store: launch itself does not.
TEST(LaunchOpensNoStore, UntilAScreenReadsTheHistory) {
    TemporaryAppHome home;
    registerMainStoryboard();
    Storyboard::named("Main").setInitialScene([](Storyboard&) -> std::shared_ptr<ScreenController> {
        auto navigation = ScreenController::create<NavigationController>();
        navigation->setViewControllers({ScreenController::create<ScreenController>()});
        return navigation;
    });
    Application::shared().launch(AppDelegate::staticMetaObject);
    // Gives the launch's queued work time to run before the store is checked.
    runFor(200);

    ASSERT_NE(AppDelegate::current(), nullptr);
    EXPECT_FALSE(AppDelegate::current()->hasPersistentContainer());
    EXPECT_TRUE(QDir(ApplicationDirectories::applicationSupportDirectory()).isEmpty());

    AppDelegate::current()->persistentContainer(); // the first store access opens it
    EXPECT_FALSE(QDir(ApplicationDirectories::applicationSupportDirectory()).isEmpty());
}

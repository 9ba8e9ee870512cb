#pragma once

#include "PlatformDoubles.h"
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "glyphora/MainStoryboard.h"
#include "menu/MenuViewController.h"
#include "platform/core/Services.h"
#include "platform/runtime/Application.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/StoreReviewController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "scans/home/ViewController.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

// The home screen from the storyboard "Main" on a shown navigation stack, and the menu its button opened.
class MenuScreenTest : public ::testing::Test {
protected:
    explicit MenuScreenTest(QSize windowSize = Window::phoneSize)
        : window(std::make_unique<Window>(windowSize)) {
        registerMainStoryboard();
        Application::shared().setDelegate(&delegate);
        StoreReviewController::setFirstRequestDate(QDateTime::currentDateTime().addYears(-1));
        home = Storyboard::named(QStringLiteral("Main"))
                   .instantiate<ViewController>(QStringLiteral("ViewController"));
        navigation = ScreenController::create<NavigationController>();
        navigation->setViewControllers({home});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        drainMainQueue();
    }
    ~MenuScreenTest() override {
        drainMainQueue();
        home.reset();
        navigation.reset();
        window.reset();
        drainMainQueue();
        Application::shared().setDelegate(nullptr);
    }

    // Taps the home screen's menu button and returns the menu it pushed.
    MenuViewController* openMenu() {
        tap(findItem(home->view(), "menuButton"));
        drainMainQueue();
        return qobject_cast<MenuViewController*>(navigation->topViewController());
    }
    // A tap at the item's centre, through the window.
    void tap(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window->quickWindow(), Qt::LeftButton, {}, centre.toPoint());
    }
    template <typename T> T* presented() const {
        return qobject_cast<T*>(navigation->presentedViewController());
    }
    // Waits for the presented screen's appearance to settle.
    template <typename T> T* waitForPresented() {
        waitUntil([&] { return presented<T>() && presented<T>()->isAppeared(); });
        return presented<T>();
    }

    TemporaryAppHome appHome;
    ConsoleRecorder console;
    AppDelegate delegate;
    std::shared_ptr<CountingReviewPrompt> reviews = std::make_shared<CountingReviewPrompt>();
    ScopedOverride<ReviewPrompt> reviewsInUse{reviews};
    std::unique_ptr<Window> window;
    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<ViewController> home;
};

#pragma once

#include "PlatformDoubles.h"
#include "ScreenHarness.h"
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

// The rating prompt, counted. It is in place before the harness and stays until its screens and window have
// gone.
struct MenuScreenDoubles {
    std::shared_ptr<CountingReviewPrompt> reviews = std::make_shared<CountingReviewPrompt>();
    ScopedOverride<ReviewPrompt> reviewsInUse{reviews};
};

// The home screen from the storyboard "Main" on a shown navigation stack, and the menu its button opened.
// Ads come from the platform's own source, as in the running app.
class MenuScreenTest : protected MenuScreenDoubles, public ScreenHarness {
protected:
    explicit MenuScreenTest(QSize windowSize = Window::phoneSize)
        : ScreenHarness({.windowSize = windowSize, .scriptedAds = false}) {
        StoreReviewController::setFirstRequestDate(QDateTime::currentDateTime().addYears(-1));
        home = Storyboard::named(QStringLiteral("Main"))
                   .instantiate<ViewController>(QStringLiteral("ViewController"));
        showStack(home);
    }
    ~MenuScreenTest() override {
        drainMainQueue();
        home.reset();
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

    std::shared_ptr<ViewController> home;
};

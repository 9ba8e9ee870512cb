/*
 * Finds the screen the user currently sees. It starts at the root screen of the first window that
 * reports itself key, then walks down until it reaches a screen with nothing above it. Each step
 * recurses, so the rules start again from the top on every screen it reaches.
 */
#include "launch/TopViewController.h"

#include "platform/runtime/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

ScreenController* keyWindowRootViewController() {
    for (const Window* window : Application::shared().windows())
        if (window->isKeyWindow())
            return window->rootViewController();
    return nullptr;
}

ScreenController* topViewController(ScreenController* controller) {
    if (!controller)
        return nullptr;
    // Containers are resolved before presentations, so presented screens are followed only from a
    // screen that is neither a navigation controller nor a tab bar controller with a selection.
    if (const auto* navigation = qobject_cast<NavigationController*>(controller))
        return topViewController(navigation->visibleViewController());
    if (const auto* tabs = qobject_cast<TabBarController*>(controller);
        tabs && tabs->selectedViewController())
        return topViewController(tabs->selectedViewController());
    if (ScreenController* presented = controller->presentedViewController())
        return topViewController(presented);
    return controller;
}

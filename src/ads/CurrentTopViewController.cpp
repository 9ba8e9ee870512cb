/*
 * Finds the topmost screen of the key window, preferring a navigation root's visible screen over
 * walking the chain of presented screens.
 */
#include "ads/CurrentTopViewController.h"

#include "platform/runtime/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

std::shared_ptr<ScreenController> currentTopViewController() {
    if (Window* window = Application::shared().keyWindow()) {
        // With a navigation root, the answer is its visible screen or none; the presentation chain
        // is not walked in that case.
        if (auto* navigation = qobject_cast<NavigationController*>(window->rootViewController())) {
            ScreenController* visible = navigation->visibleViewController();
            return visible ? visible->sharedFromThis() : nullptr;
        }
    }
    Window* window = Application::shared().keyWindow();
    if (!window || !window->rootViewController())
        return nullptr;
    ScreenController* top = window->rootViewController();
    while (top->presentedViewController())
        top = top->presentedViewController();
    return top->sharedFromThis();
}

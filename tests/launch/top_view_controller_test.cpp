/*
 * Checks how topViewController walks a screen tree and how keyWindowRootViewController picks its
 * starting point. The helpers build trees from plain screens, navigation stacks, tab bars and
 * presentations. Each case builds its tree only when it runs and names the screen the walk should
 * end on. The second test swaps which of two windows is key.
 */
#include "TestSupport.h"

#include "launch/TopViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
using Screen = std::shared_ptr<ScreenController>;

Screen plain() {
    return ScreenController::create<ScreenController>();
}
// The last screen in the list becomes the stack's top.
Screen navigation(const QList<Screen>& stack) {
    auto made = ScreenController::create<NavigationController>();
    made->setViewControllers(stack);
    return made;
}
// tabs({}, 0) is used below for a tab bar with no selected screen.
Screen tabs(const QList<Screen>& tabList, int selected) {
    auto made = ScreenController::create<TabBarController>();
    made->setViewControllers(tabList);
    made->setSelectedIndex(selected);
    return made;
}
// Presents without animation and returns the host, so calls nest: presenting(a, presenting(b, c))
// has b present c, then a present b.
Screen presenting(Screen host, Screen presented) {
    host->present(presented, false);
    return host;
}
} // namespace

// The rules in their order: a navigation controller's visible screen, a tab bar controller's selected screen,
// a presented screen, else the screen itself.
TEST(TopViewController, FollowsNavigationTabsAndPresentationsInThatOrder) {
    struct Tree {
        Screen root;
        Screen top; // null: the lookup finds none
    };
    struct Case {
        const char* name;
        // The tree is built only when the case runs, so its screens live only for that loop
        // iteration.
        std::function<Tree()> make;
    };
    const Case cases[] = {
        {"a plain screen: itself",
         [] {
             auto a = plain();
             return Tree{a, a};
         }},
        {"navigation: its top screen",
         [] {
             auto b = plain();
             return Tree{navigation({plain(), b}), b};
         }},
        {"navigation with no screen: none",
         [] {
             // An empty stack has no top, and the walk returns null rather than the stack itself.
             return Tree{navigation({}), nullptr};
         }},
        {"navigation presenting: the presented screen",
         [] {
             auto p = plain();
             return Tree{presenting(navigation({plain()}), p), p};
         }},
        {"tab bar: the selected tab",
         [] {
             auto b = plain();
             return Tree{tabs({plain(), b}, 1), b};
         }},
        {"tab bar with no selected tab: what it presents",
         [] {
             auto p = plain();
             // With no selected tab, the walk falls through to what the tab bar presents.
             return Tree{presenting(tabs({}, 0), p), p};
         }},
        {"the selected tab before what the tab bar presents",
         [] {
             auto a = plain();
             return Tree{presenting(tabs({a}, 0), plain()), a};
         }},
        {"a chain of presentations: the last",
         [] {
             auto last = plain();
             // The walk follows presentations to the end of the chain.
             return Tree{presenting(plain(), presenting(plain(), last)), last};
         }},
        {"navigation inside a tab: the navigation's top",
         [] {
             auto b = plain();
             return Tree{tabs({navigation({plain(), b})}, 0), b};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Tree tree = c.make();
        // Compared by raw pointer, so the walk must return the very object that was built.
        EXPECT_EQ(topViewController(tree.root.get()), tree.top.get());
    }
    EXPECT_EQ(topViewController(nullptr), nullptr);
    drainMainQueue();
}

TEST(TopViewController, StartsFromTheKeyWindowsRoot) {
    // Before any window exists, both lookups return null.
    EXPECT_EQ(keyWindowRootViewController(), nullptr) << "no window";
    EXPECT_EQ(topViewController(), nullptr);

    const Screen first = plain(), second = navigation({plain()});
    Window one, two;
    one.setRootViewController(first);
    two.setRootViewController(second);
    one.makeKeyAndVisible();
    two.makeKeyAndVisible();
    // Key goes to the window that last called makeKeyAndVisible, so two's root wins until one
    // calls it again.
    EXPECT_EQ(keyWindowRootViewController(), second.get()) << "the window made key last";
    // The walk then starts from that root and reaches the top of its navigation stack.
    EXPECT_EQ(topViewController(), qobject_cast<NavigationController*>(second.get())->topViewController());
    one.makeKeyAndVisible();
    EXPECT_EQ(keyWindowRootViewController(), first.get());
    one.setRootViewController(nullptr);
    // The window stays key without a root, and the lookup returns null rather than the other
    // window's root.
    EXPECT_EQ(keyWindowRootViewController(), nullptr) << "a key window without a root";
    drainMainQueue();
}

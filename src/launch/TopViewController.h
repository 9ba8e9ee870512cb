#pragma once

class ScreenController;

// The root screen of the application's key window (the first key window in the application's order), or
// null when no window is key or the key window has no root.
ScreenController* keyWindowRootViewController();

// The screen on top, looked up from `controller` through a navigation controller's visible screen, a tab
// bar controller's selected screen and presented screens, in that order of rules; null for no screen.
ScreenController* topViewController(ScreenController* controller = keyWindowRootViewController());

#pragma once

#include <memory>

class ScreenController;

// The screen the user sees, as far as this lookup finds it: the key window's root navigation controller's
// visible screen, or else the end of the root screen's presentation chain; none without a key window or
// root screen.
std::shared_ptr<ScreenController> currentTopViewController();

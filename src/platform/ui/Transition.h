#pragma once

#include <functional>

class QObject;

// Runs a screen transition: an animated one steps `progress` from 0 to 1 over a short time; a plain one
// jumps to 1. `done` always runs later from the main loop, never inside the call.
void runTransition(QObject* context, bool animated, std::function<void(double progress)> step,
                   std::function<void()> done);

#pragma once

#include <QString>
#include <memory>

class ScreenController;

// A new screen of the storyboard "Main"'s scene `identifier`, when that scene exists and makes screens of
// the class named `className` (or a subclass); otherwise a console line naming the scene, and null.
std::shared_ptr<ScreenController> instantiateMainScene(const QString& identifier, const char* className);

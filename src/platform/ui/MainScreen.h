#pragma once

#include "platform/system/InterfaceOrientation.h"

#include <QRectF>

// The device's screen as the app sees it. Here the key window stands for it (a phone-sized window by
// default); without a window, a phone's portrait screen.
class MainScreen final {
public:
    MainScreen() = delete;

    static QRectF bounds();
    // Portrait while the screen is at least as tall as it is wide.
    static InterfaceOrientation orientation();
};

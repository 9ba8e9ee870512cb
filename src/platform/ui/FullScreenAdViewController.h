#pragma once

#include "platform/ui/ScreenController.h"
#include <QtQml/qqmlregistration.h>

// The advertising SDK's own full-screen ad screen: a creative with a close button, covering the app.
class FullScreenAdViewController final : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Full-screen ads are made by the advertising SDK")
public:
    // The close button.
    Q_INVOKABLE void closeAd();

private:
    friend class ScreenController; // made through ScreenController::create
    FullScreenAdViewController();
};

#pragma once

#include "platform/ui/ScreenController.h"

// The advertising SDK's own full-screen ad screen: a creative with a close button, covering the app.
class FullScreenAdViewController final : public ScreenController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit FullScreenAdViewController(QObject* parent = nullptr);

    // The close button.
    Q_INVOKABLE void closeAd();
};

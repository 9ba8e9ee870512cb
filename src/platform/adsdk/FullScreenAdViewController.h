#pragma once

#include "platform/adsdk/AdCreative.h"
#include "platform/ui/ScreenController.h"
#include <QtQml/qqmlregistration.h>

#include <functional>

// The advertising SDK's own full-screen ad screen: a creative marked as a test ad, with a close button,
// covering the app.
class FullScreenAdViewController final : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Full-screen ads are made by the advertising SDK")
    Q_PROPERTY(QUrl creativeImage READ creativeImage NOTIFY creativeChanged)
    Q_PROPERTY(QString creativeTitle READ creativeTitle NOTIFY creativeChanged)
public:
    void setCreative(const AdCreative& creative);
    QUrl creativeImage() const { return m_creative.image; }
    QString creativeTitle() const { return m_creative.title; }
    // Runs once, when a close has taken the screen away and the screen below has appeared again.
    void setDismissHandler(std::function<void()> handler) { m_dismissHandler = std::move(handler); }

    // The close button. A second tap while the screen goes away changes nothing.
    Q_INVOKABLE void closeAd();

signals:
    void creativeChanged();

private:
    friend class ScreenController; // made through ScreenController::create
    FullScreenAdViewController();

    AdCreative m_creative;
    std::function<void()> m_dismissHandler;
    bool m_closing = false;
};

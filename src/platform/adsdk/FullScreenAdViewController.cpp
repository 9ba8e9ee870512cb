/*
 * Shows a loaded creative full screen in the ad's QML scene. Closing dismisses the screen only
 * once and runs the dismiss handler a single time after the dismissal completes.
 */
#include "platform/adsdk/FullScreenAdViewController.h"

FullScreenAdViewController::FullScreenAdViewController() : ScreenController() {
    setSceneSource(QUrl(QStringLiteral("qrc:/qt/qml/Glyphora/Platform/Ads/FullScreenAd.qml")));
    setModalPresentationStyle(PresentationStyle::FullScreen);
}

void FullScreenAdViewController::setCreative(const AdCreative& creative) {
    m_creative = creative;
    emit creativeChanged();
}

void FullScreenAdViewController::closeAd() {
    if (m_closing || !presentingViewController())
        return;
    m_closing = true;
    // The shared pointer keeps this screen alive until the completion runs, and the exchange
    // empties the handler so it cannot run twice.
    dismiss(true, [this, keepAlive = sharedFromThis()] {
        if (std::function<void()> handler = std::exchange(m_dismissHandler, {}))
            handler();
    });
}

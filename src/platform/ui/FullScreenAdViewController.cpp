/*
 * Loads the full-screen ad scene and presents it over everything; the close button dismisses it
 * with animation.
 */
#include "platform/ui/FullScreenAdViewController.h"

FullScreenAdViewController::FullScreenAdViewController() : ScreenController() {
    setSceneSource(QUrl(QStringLiteral("qrc:/qt/qml/Glyphora/Platform/FullScreenAd.qml")));
    setModalPresentationStyle(PresentationStyle::FullScreen);
}

void FullScreenAdViewController::closeAd() {
    dismiss(true);
}

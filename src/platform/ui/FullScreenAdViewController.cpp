#include "platform/ui/FullScreenAdViewController.h"

FullScreenAdViewController::FullScreenAdViewController(QObject* parent) : ScreenController(parent) {
    setSceneSource(QUrl(QStringLiteral("qrc:/resources/platform/FullScreenAd.qml")));
    setModalPresentationStyle(PresentationStyle::FullScreen);
}

void FullScreenAdViewController::closeAd() {
    dismiss(true);
}

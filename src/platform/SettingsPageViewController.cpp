/*
 * Backs the settings screen. It loads the settings QML scene and exposes the application name, the
 * camera authorization status as an int, and a toggle that writes that status and signals the
 * change.
 */
#include "platform/SettingsPageViewController.h"

#include "platform/CameraAuthorization.h"

#include <QCoreApplication>

namespace {
const QUrl settingsScene(QStringLiteral("qrc:/resources/platform/SettingsPage.qml"));
}

SettingsPageViewController::SettingsPageViewController(QObject* parent) : ScreenController(parent) {
    setSceneSource(settingsScene);
}

QString SettingsPageViewController::applicationName() const {
    return QCoreApplication::applicationName();
}

int SettingsPageViewController::cameraStatus() const {
    return int(CameraAuthorization::authorizationStatus());
}

void SettingsPageViewController::setCameraAllowed(bool allowed) {
    // A restricted status is left alone, so the toggle neither changes it nor emits the signal.
    if (CameraAuthorization::authorizationStatus() == CameraAuthorization::Status::Restricted)
        return;
    CameraAuthorization::setAuthorizationStatus(allowed ? CameraAuthorization::Status::Authorized
                                                        : CameraAuthorization::Status::Denied);
    emit cameraStatusChanged();
}

void SettingsPageViewController::done() {
    dismiss(true);
}

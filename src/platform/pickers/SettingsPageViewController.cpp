/*
 * Controls the settings page loaded from the SettingsPage scene. Its URL handler climbs from the
 * key window's root controller to the topmost presented one and presents a new page there. The
 * camera switch writes the CameraAuthorization status and signals the scene to read it again.
 */
#include "platform/pickers/SettingsPageViewController.h"

#include "platform/pickers/CameraAuthorization.h"
#include "platform/system/UrlRouter.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>

namespace {
const QUrl settingsScene(QStringLiteral("qrc:/qt/qml/Glyphora/Platform/Pickers/SettingsPage.qml"));
}

SettingsPageViewController::SettingsPageViewController() : ScreenController() {
    setSceneSource(settingsScene);
}

void SettingsPageViewController::registerUrlScheme() {
    // The handler returns false when there is no key window or root controller; otherwise it
    // returns whether the present left a controller on top.
    UrlRouter::shared().registerScheme(urlScheme, [](const QUrl&) {
        Window* window = UiContext::shared().keyWindow();
        ScreenController* top = window ? window->rootViewController() : nullptr;
        if (!top)
            return false;
        // Presenting from the topmost controller puts the page above any screens already shown
        // modally.
        while (top->presentedViewController())
            top = top->presentedViewController();
        top->present(ScreenController::create<SettingsPageViewController>(), true);
        return top->presentedViewController() != nullptr;
    });
}

QString SettingsPageViewController::applicationName() const {
    return QCoreApplication::applicationName();
}

int SettingsPageViewController::cameraStatus() const {
    return int(CameraAuthorization::authorizationStatus());
}

void SettingsPageViewController::setCameraAllowed(bool allowed) {
    // A Restricted status is left as it is and no signal is sent, so the scene keeps showing that
    // status.
    if (CameraAuthorization::authorizationStatus() == CameraAuthorization::Status::Restricted)
        return;
    CameraAuthorization::setAuthorizationStatus(allowed ? CameraAuthorization::Status::Authorized
                                                        : CameraAuthorization::Status::Denied);
    emit cameraStatusChanged();
}

void SettingsPageViewController::done() {
    dismiss(true);
}

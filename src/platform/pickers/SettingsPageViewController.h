#pragma once

#include "platform/ui/ScreenController.h"
#include <QtQml/qqmlregistration.h>

// The platform's settings page for this application, where the user changes what it may use (the camera).
// Opening the settings-page address shows it over whatever is on screen; "Done" closes it.
class SettingsPageViewController final : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings page opens from its address")
    Q_PROPERTY(QString applicationName READ applicationName CONSTANT)
    Q_PROPERTY(int cameraStatus READ cameraStatus NOTIFY cameraStatusChanged)
public:
    // The address that opens this page ("app-settings:").
    static inline const QString urlScheme = QStringLiteral("app-settings");
    // Claims the address's scheme, so opening it shows the page over whatever is on screen.
    static void registerUrlScheme();

    QString applicationName() const;
    // The camera permission's raw status (see CameraAuthorization::Status).
    int cameraStatus() const;

    // The camera switch: allowed or denied; a restricted camera cannot be changed here.
    Q_INVOKABLE void setCameraAllowed(bool allowed);
    Q_INVOKABLE void done();
    // Escape closes the page, as Done does.
    bool performEscape() override {
        done();
        return true;
    }

signals:
    void cameraStatusChanged();

private:
    friend class ScreenController; // made through ScreenController::create
    SettingsPageViewController();
};

/*
 * Builds the two-button alert shown when camera access was refused, and opens this app's platform
 * settings page, logging whether the open succeeded.
 */
#include "scans/home/PermissionAlert.h"

#include "platform/core/Console.h"
#include "platform/runtime/Application.h"
#include "platform/ui/AlertController.h"

void showPermissionDeniedAlert(ScreenController* screen) {
    // Without a screen to present on, nothing is shown.
    if (!screen)
        return;
    auto alert = AlertController::make(QStringLiteral("Permission Denied"), QStringLiteral("Go to Settings?"),
                                       AlertController::Style::Alert);
    alert->addAction({QStringLiteral("Settings"), AlertAction::Style::Default,
                      [](const AlertAction&) { openAppSettings(); }});
    // Cancel has no handler, so choosing it runs no code of its own.
    alert->addAction({QStringLiteral("Cancel"), AlertAction::Style::Default, {}});
    screen->present(alert, true);
}

void openAppSettings() {
    const QUrl settings(Application::openSettingsUrlString);
    // Each check that fails (an invalid URL, or one the application cannot open) returns quietly,
    // with nothing logged.
    if (!settings.isValid())
        return;
    Application& application = Application::shared();
    if (!application.canOpenUrl(settings))
        return;
    application.openUrl(settings, [](bool success) {
        Console::line(QStringLiteral("Settings opened: ") +
                      (success ? QStringLiteral("true") : QStringLiteral("false")));
    });
}

#pragma once

class ScreenController;

// Offers the settings page when camera access was refused earlier: "Settings" opens it, "Cancel" closes.
// Presents over the screen and returns at once.
void showPermissionDeniedAlert(ScreenController* screen);

// Opens this application's page of the platform settings, and writes whether it opened.
void openAppSettings();

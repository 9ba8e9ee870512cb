#pragma once

#include <QString>

class ScreenController;

// Shares a recommendation over `screen`: the message, then the link, as plain texts. Where the sheet
// shows as a popover it points at the top centre of the screen's view.
void shareApp(ScreenController& screen, const QString& link, const QString& message);
// Opens the other application's store page.
void openMoreApps();

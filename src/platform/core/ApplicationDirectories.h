#pragma once

#include <QString>

// The application's own folders: documents (saved scans), application support (the object store) and
// preferences (the settings a person writes, and the user defaults the app writes). All of them live under
// one root, which tests and the GLYPHORA_HOME environment variable can move.
class ApplicationDirectories final {
public:
    static QString root();
    static QString documentsDirectory();
    static QString applicationSupportDirectory();
    // The preferences a person writes by hand (deployment settings, the mail account); the app only reads it.
    static QString preferencesFile();
    // The user defaults the app writes (counters and flags), beside the preferences.
    static QString userDefaultsFile();

    // Moves every folder under `root`; an empty path goes back to the default.
    static void setRoot(const QString& root);
};

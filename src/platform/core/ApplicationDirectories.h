#pragma once

#include <QString>

// The application's own folders: documents (saved scans), application support (the object store) and
// preferences (user defaults). All of them live under one root, which tests and the GLYPHORA_HOME
// environment variable can move.
class ApplicationDirectories final {
public:
    static QString root();
    static QString documentsDirectory();
    static QString applicationSupportDirectory();
    static QString preferencesFile();

    // Moves every folder under `root`; an empty path goes back to the default.
    static void setRoot(const QString& root);
};

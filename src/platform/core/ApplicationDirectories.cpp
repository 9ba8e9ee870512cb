/*
 * Resolves the application folders under one root. The root is, in order of preference, a path set
 * through setRoot, the GLYPHORA_HOME variable made absolute, or the generic data location plus
 * /Glyphora. Each folder getter creates its directory on every call before returning the path; the
 * root itself is returned without being created.
 */
#include "platform/core/ApplicationDirectories.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString& overriddenRoot() {
    static QString root;
    return root;
}

QString ensured(const QString& path) {
    // mkpath also succeeds when the folder already exists; a failure is ignored and the path is
    // returned anyway.
    QDir().mkpath(path);
    return path;
}
} // namespace

QString ApplicationDirectories::root() {
    if (!overriddenRoot().isEmpty())
        return overriddenRoot();
    const QString fromEnvironment = qEnvironmentVariable("GLYPHORA_HOME");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Glyphora");
}

QString ApplicationDirectories::documentsDirectory() {
    return ensured(root() + QStringLiteral("/Documents"));
}

QString ApplicationDirectories::applicationSupportDirectory() {
    return ensured(root() + QStringLiteral("/Library/Application Support"));
}

QString ApplicationDirectories::preferencesFile() {
    // Only the Preferences folder is created. The .ini name is appended afterwards, and the file
    // itself is not touched.
    return ensured(root() + QStringLiteral("/Library/Preferences")) + QStringLiteral("/defaults.ini");
}

QString ApplicationDirectories::userDefaultsFile() {
    return ensured(root() + QStringLiteral("/Library/Preferences")) + QStringLiteral("/user-defaults.ini");
}

void ApplicationDirectories::setRoot(const QString& newRoot) {
    // A relative path is made absolute against the current directory at the time of this call.
    overriddenRoot() = newRoot.isEmpty() ? QString() : QDir(newRoot).absolutePath();
}

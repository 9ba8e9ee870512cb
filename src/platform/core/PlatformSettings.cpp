/*
 * Keeps the platform's settings files in the application root's Library/Platform folder, creating
 * the folder on every call. The records file takes over keys from platform.ini, leaving the
 * TestAds group in the person's file.
 */
#include "platform/core/PlatformSettings.h"

#include "platform/core/ApplicationDirectories.h"

#include <QDir>

namespace {
QString folder() {
    const QString path = ApplicationDirectories::root() + QStringLiteral("/Library/Platform");
    QDir().mkpath(path);
    return path;
}
} // namespace

std::unique_ptr<QSettings> PlatformSettings::open() {
    return std::make_unique<QSettings>(folder() + QStringLiteral("/platform.ini"), QSettings::IniFormat);
}

OwnSettingsFile PlatformSettings::records() {
    return OwnSettingsFile(folder() + QStringLiteral("/records.ini"),
                           folder() + QStringLiteral("/platform.ini"), {QStringLiteral("TestAds")});
}

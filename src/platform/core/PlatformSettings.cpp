#include "platform/core/PlatformSettings.h"

#include "platform/core/ApplicationDirectories.h"

#include <QDir>

std::unique_ptr<QSettings> PlatformSettings::open() {
    const QString folder = ApplicationDirectories::root() + QStringLiteral("/Library/Platform");
    QDir().mkpath(folder);
    return std::make_unique<QSettings>(folder + QStringLiteral("/platform.ini"), QSettings::IniFormat);
}

#include "app/AppSettings.h"

#include "platform/core/ApplicationDirectories.h"

#include <QSettings>

namespace {
QString setting(const QString& key, const QString& shippedDefault) {
    QSettings settings(ApplicationDirectories::preferencesFile(), QSettings::IniFormat);
    const QString value = settings.value(key).toString();
    return value.isEmpty() ? shippedDefault : value;
}
} // namespace

QString AppSettings::testDeviceIdentifier() {
    return setting(QStringLiteral("Settings/TestDeviceIdentifier"),
                   QStringLiteral("2077ef9a63d2b398840261c8221a0c9b"));
}

QString AppSettings::translationHost() {
    return setting(QStringLiteral("Settings/TranslationHost"), QStringLiteral("translate.google.com"));
}

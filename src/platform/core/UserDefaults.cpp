#include "platform/core/UserDefaults.h"

#include "platform/core/ApplicationDirectories.h"

#include <QSettings>

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults;
    return defaults;
}

std::unique_ptr<QSettings> UserDefaults::settings() const {
    return std::make_unique<QSettings>(ApplicationDirectories::preferencesFile(), QSettings::IniFormat);
}

qint64 UserDefaults::integer(const QString& key) const {
    return settings()->value(key, 0).toLongLong();
}

void UserDefaults::setInteger(const QString& key, qint64 value) {
    settings()->setValue(key, value);
}

bool UserDefaults::boolean(const QString& key) const {
    return settings()->value(key, false).toBool();
}

void UserDefaults::setBoolean(const QString& key, bool value) {
    settings()->setValue(key, value);
}

bool UserDefaults::contains(const QString& key) const {
    return settings()->contains(key);
}

void UserDefaults::remove(const QString& key) {
    settings()->remove(key);
}

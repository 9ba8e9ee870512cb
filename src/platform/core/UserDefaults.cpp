/*
 * Stores 64-bit integers and Booleans by key through an OwnSettingsFile built anew on every call.
 * Reads go through its forReading() side and writes through its forWriting() side, so each
 * accessor picks up the current file paths and no handle is kept between calls.
 */
#include "platform/core/UserDefaults.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/core/OwnSettingsFile.h"

#include <QSettings>

namespace {
// The user defaults used to share the preferences file with the settings a person writes there.
OwnSettingsFile file() {
    return OwnSettingsFile(ApplicationDirectories::userDefaultsFile(),
                           ApplicationDirectories::preferencesFile(),
                           {QStringLiteral("Settings"), QStringLiteral("Mail")});
}
} // namespace

// A function-local static, made on first use; later calls return the same object.
UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults;
    return defaults;
}

qint64 UserDefaults::integer(const QString& key) const {
    // The default 0 covers a missing key, and toLongLong also turns stored text that is not a
    // number into 0.
    return file().forReading()->value(key, 0).toLongLong();
}

void UserDefaults::setInteger(const QString& key, qint64 value) {
    file().forWriting()->setValue(key, value);
}

bool UserDefaults::boolean(const QString& key) const {
    return file().forReading()->value(key, false).toBool();
}

void UserDefaults::setBoolean(const QString& key, bool value) {
    file().forWriting()->setValue(key, value);
}

bool UserDefaults::contains(const QString& key) const {
    return file().forReading()->contains(key);
}

void UserDefaults::remove(const QString& key) {
    file().forWriting()->remove(key);
}

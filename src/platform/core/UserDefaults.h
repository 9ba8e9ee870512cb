#pragma once

#include <QString>
#include <memory>

class QSettings;

// The user-defaults store: 64-bit integers and Booleans under fixed keys; a missing key reads 0 / false.
class UserDefaults final {
public:
    static UserDefaults& standard();

    qint64 integer(const QString& key) const;
    void setInteger(const QString& key, qint64 value);
    bool boolean(const QString& key) const;
    void setBoolean(const QString& key, bool value);
    bool contains(const QString& key) const;
    void remove(const QString& key);

private:
    UserDefaults() = default;
    // Opened per call so that a moved application root (tests) is always honoured.
    std::unique_ptr<QSettings> settings() const;
};

#pragma once

#include <QString>

// The user-defaults store: 64-bit integers and Booleans under fixed keys; a missing key reads 0 / false.
// Kept in a file of their own (each call opens it, so a moved application root is always honoured), never
// in the preferences file a person edits.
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
};

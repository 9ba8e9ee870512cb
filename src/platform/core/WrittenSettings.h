#pragma once

#include <QString>
#include <memory>

class QSettings;

// Reads a settings file that a person writes by hand, value by value as written: a value with an unquoted
// comma (which QSettings reads as a list) or in one of QSettings' "@Type(...)" forms comes back as the
// text after the "=", not as an empty text. The app never writes such a file.
class WrittenSettings final {
    Q_DISABLE_COPY_MOVE(WrittenSettings)

public:
    explicit WrittenSettings(QString path);
    ~WrittenSettings();

    bool contains(const QString& key) const;
    // The value as written; a null text when the key is absent.
    QString value(const QString& key) const;
    // Whether a value holds a line break or another control character anywhere, which no setting may.
    static bool hasControlCharacter(const QString& value);
    // Line breaks (the line and paragraph separators too) and the other control characters.
    static bool isControlCharacter(QChar c);

private:
    QString lineText(const QString& key) const;

    QString m_path;
    std::unique_ptr<const QSettings> m_settings;
};

/*
 * Reads a hand-written INI file through QSettings for presence and typed values. When QSettings
 * turns a value into something other than a plain string, it scans the file's raw text for the
 * key's line instead. value() chooses between the two paths, and lineText() re-opens and re-parses
 * the file on every such call.
 */
#include "platform/core/WrittenSettings.h"

#include <QFile>
#include <QSettings>
#include <QStringDecoder>
#include <algorithm>

WrittenSettings::WrittenSettings(QString path)
    : m_path(std::move(path)), m_settings(std::make_unique<const QSettings>(m_path, QSettings::IniFormat)) {}

WrittenSettings::~WrittenSettings() = default;

bool WrittenSettings::contains(const QString& key) const {
    return m_settings->contains(key);
}

QString WrittenSettings::value(const QString& key) const {
    // An invalid QVariant means either an absent key or a value QSettings could not turn into a
    // variant; contains() tells the two apart.
    const QVariant read = m_settings->value(key);
    if (!read.isValid())
        return m_settings->contains(key) ? lineText(key) : QString(); // "@Invalid()" reads as nothing
    if (read.typeId() == QMetaType::QString)
        return read.toString();
    // For example, "To=a, b" reads as a QStringList, so the raw "a, b" is taken from the line
    // instead. If no line is found, as when the file cannot be opened, the QVariant's own text is
    // used.
    const QString written = lineText(key);
    return written.isNull() ? read.toString() : written;
}

// Other_Control covers the C0 and C1 controls, so tab, CR and LF all count, as do U+2028 and
// U+2029.
bool WrittenSettings::isControlCharacter(QChar c) {
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph;
}

bool WrittenSettings::hasControlCharacter(const QString& value) {
    return std::any_of(value.cbegin(), value.cend(), isControlCharacter);
}

// The text after the "=" of the key's last line in its section ("General" for a key outside any group).
QString WrittenSettings::lineText(const QString& key) const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // For example, "Mail/Server" gives section "Mail" and name "Server", while "Port" gives
    // section "General" and name "Port".
    const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
    const QString section = slash < 0 ? QStringLiteral("General") : key.left(slash);
    const QString name = key.mid(slash + 1);
    const QString text = QStringDecoder(QStringDecoder::Utf8).decode(file.readAll());
    QString current = QStringLiteral("General");
    QString found;
    // Each later matching line overwrites found, so the last one wins; trimming also drops the CR
    // of a CRLF line end.
    for (const QStringView rawLine : QStringView(text).split(QLatin1Char('\n'))) {
        const QStringView line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2).trimmed().toString();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals > 0 skips lines with no "=" or with nothing before it.
        if (equals > 0 && current == section && line.left(equals).trimmed() == name)
            found = line.mid(equals + 1).trimmed().toString();
    }
    return found;
}

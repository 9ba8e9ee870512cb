/*
 * Turns a MailMessage into CRLF-terminated mail text. compose() writes a fixed set of headers,
 * encodes the subject only when it must, adds a random Message-ID, and gives one UTF-8 HTML body
 * in base64 wrapped at 76 characters. From and To are written with toLatin1, so they depend on the
 * addresses being plain ASCII.
 */
#include "platform/mail/MailMessage.h"

#include <QLocale>
#include <QRandomGenerator>
#include <cstdlib>

namespace {
const QByteArray crlf("\r\n");

bool isPrintableAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// "Wed, 01 May 2024 12:00:00 +0200", in English whatever the user's language.
QByteArray dateHeader(const QDateTime& date) {
    // offsetFromUtc is in seconds; for example, -16200 gives 270 minutes and the zone "-0430".
    const int offset = date.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                             .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    // The C locale keeps the day and month names in English.
    return (QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}
} // namespace

QByteArray MimeMessage::encodedSubject(const QString& subject) {
    // Line breaks would start a new header: they become blanks.
    QString flat = subject;
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    // ASCII text holding "=?" is encoded too, so it is never read as an encoded word.
    if (isPrintableAscii(flat) && !flat.contains(QLatin1String("=?")))
        return flat.toLatin1();
    // Encoded words of at most 75 characters, split between whole characters, folded onto new lines.
    QByteArrayList words;
    QByteArray chunk;
    const auto flush = [&] {
        if (!chunk.isEmpty())
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < flat.size(); ++i) {
        // A surrogate pair is taken whole, so one character's UTF-8 bytes never span two words.
        const bool pair = flat.at(i).isHighSurrogate() && i + 1 < flat.size();
        const QByteArray character = flat.mid(i, pair ? 2 : 1).toUtf8();
        if (pair)
            ++i;
        // 12 is the length of "=?UTF-8?B?" plus "?="; n bytes take (n+2)/3*4 base64 characters. So
        // 45 bytes (60) still fit, and 46 bytes (64) would exceed 63, which forces a flush first.
        if ((chunk.size() + character.size() + 2) / 3 * 4 > 75 - 12)
            flush();
        chunk += character;
    }
    flush();
    // Each word after the first starts a folded line with CRLF and a space.
    return words.join(crlf + ' ');
}

QByteArray MimeMessage::newMessageId(const QString& from) {
    const QString domain = from.section(QLatin1Char('@'), -1);
    quint64 random[2];
    QRandomGenerator::system()->fillRange(random);
    // 16 random bytes give 32 hex digits.
    const QByteArray unique = QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex();
    return "<" + unique + "@" + (domain.isEmpty() ? QByteArray("localhost") : domain.toLatin1()) + ">";
}

QByteArray MimeMessage::compose(const MailMessage& message, const QString& from, const QDateTime& date) {
    QByteArray text;
    text += "Date: " + dateHeader(date) + crlf;
    text += "From: " + from.toLatin1() + crlf;
    text += "To: " + message.toRecipients.join(QStringLiteral(", ")).toLatin1() + crlf;
    text += "Subject: " + encodedSubject(message.subject) + crlf;
    text += "Message-ID: " + newMessageId(from) + crlf;
    text += "MIME-Version: 1.0" + crlf;
    text += "Content-Type: text/html; charset=UTF-8" + crlf;
    text += "Content-Transfer-Encoding: base64" + crlf;
    text += crlf;
    const QByteArray body = message.htmlBody.toUtf8().toBase64();
    // Each body line holds at most 76 base64 characters, followed by CRLF.
    for (qsizetype at = 0; at < body.size(); at += 76)
        text += body.mid(at, 76) + crlf;
    return text;
}

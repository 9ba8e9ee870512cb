/*
 * Builds the translation page's address in three steps. It first rejects text with unpaired
 * surrogates, then percent-encodes the text's UTF-8 bytes one by one, and finally parses the
 * joined address strictly into a QUrl. A rejected text still yields an address, with an empty
 * query value.
 */
#include "scans/text/TranslationAddress.h"

#include <string_view>

namespace {
bool isQueryAllowed(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // '#', '%' and space are absent from this set, so they are always escaped.
    constexpr std::string_view others = "-._~!$&'()*+,;=:@/?";
    return others.find(c) != std::string_view::npos;
}

bool isValidUnicode(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            // A high surrogate must be followed directly by a low one, and the pair is passed over
            // together; a surrogate at the very end fails.
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}
} // namespace

std::optional<QString> TranslationAddress::percentEncodedForQuery(const QString& text) {
    if (!isValidUnicode(text))
        return std::nullopt;
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QString encoded;
    // Three characters per byte is the most any byte produces, so the string never grows past this
    // reserve.
    encoded.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (isQueryAllowed(c)) {
            encoded += QLatin1Char(c);
        } else {
            // The byte is cast to unsigned so bytes from 0x80 up index hex correctly: a space
            // (0x20) becomes %20, and 'é' (UTF-8 C3 A9) becomes %C3%A9.
            const auto byte = static_cast<unsigned char>(c);
            encoded += QLatin1Char('%');
            encoded += QLatin1Char(hex[byte >> 4]);
            encoded += QLatin1Char(hex[byte & 0x0F]);
        }
    }
    return encoded;
}

QString TranslationAddress::address(const QString& host, const QString& text) {
    return QStringLiteral("https://") + host + QStringLiteral("/?text=") +
           percentEncodedForQuery(text).value_or(QString());
}

QUrl TranslationAddress::url(const QString& host, const QString& text) {
    // Strict parsing keeps the encoding as written and refuses what is not a URL.
    return QUrl::fromEncoded(address(host, text).toUtf8(), QUrl::StrictMode);
}

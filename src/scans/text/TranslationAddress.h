#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The web translation page's address for a text: "https://" + host + "/?text=" + the text encoded for a
// query component.
class TranslationAddress final {
public:
    TranslationAddress() = delete;

    // The text with every character outside the query-allowed set (ASCII letters and digits and
    // - . _ ~ ! $ & ' ( ) * + , ; = : @ / ?) written as its UTF-8 bytes in upper-case %XX form; none when
    // the text is not valid Unicode (a lone surrogate) and so has no UTF-8 form.
    static std::optional<QString> percentEncodedForQuery(const QString& text);
    // The address text; a text that cannot be encoded gives an empty value for "text".
    static QString address(const QString& host, const QString& text);
    // The address as a URL, taken exactly as written; invalid when the address is not a valid URL (a host
    // with spaces, for one).
    static QUrl url(const QString& host, const QString& text);
};

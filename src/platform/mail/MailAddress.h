#pragma once

#include <QString>

// Plain mail addresses (local-part@domain, ASCII), as settings and message headers accept them.
class MailAddress final {
public:
    MailAddress() = delete;

    // A dot-atom local part and a host name of labels; nothing that could break out of a header
    // (blanks, line breaks, angle brackets, quotes, commas) is accepted.
    static bool isValid(const QString& address);
};

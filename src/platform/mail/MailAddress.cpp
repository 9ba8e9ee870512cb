#include "platform/mail/MailAddress.h"

#include <QRegularExpression>

bool MailAddress::isValid(const QString& address) {
    // Anchored at the very start and end of the text: "$" alone would also match before a final line break.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral(
        R"([A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
        R"(@[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*)")));
    return address.size() <= 254 && plain.match(address).hasMatch();
}

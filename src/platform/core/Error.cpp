/*
 * Renders an Error in its console forms: one line with domain, code and quoted description, the
 * details as {key=value, ...} in the map's key order, and both joined for debugging.
 */
#include "platform/core/Error.h"

#include <QStringList>

QString Error::userInfoDescription() const {
    QStringList entries;
    for (auto it = userInfo.cbegin(); it != userInfo.cend(); ++it)
        entries << QStringLiteral("%1=%2").arg(it.key(), it.value().toString());
    return QStringLiteral("{") + entries.join(QStringLiteral(", ")) + QStringLiteral("}");
}

QString Error::fullDescription() const {
    return QStringLiteral("Error Domain=%1 Code=%2 \"%3\"").arg(domain).arg(code).arg(description);
}

QString Error::debugDescription() const {
    return fullDescription() + QStringLiteral(" UserInfo=") + userInfoDescription();
}

// Failures of the platform itself, such as FileError, report under this fixed domain name.
QString platformErrorDomain() {
    return QStringLiteral("NSCocoaErrorDomain");
}

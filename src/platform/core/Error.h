#pragma once

#include <QString>
#include <QVariantMap>

// A failure as the app reports it: a domain, a code, a readable description and details.
struct Error {
    QString domain;
    int code = 0;
    QString description;
    QVariantMap userInfo;

    QString localizedDescription() const { return description; }
    // The form objects print themselves in console lines: domain, code, description and details.
    QString fullDescription() const;
    QString userInfoDescription() const;
    QString debugDescription() const;
};

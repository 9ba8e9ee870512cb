#pragma once

#include "platform/core/Result.h"

#include <QByteArray>
#include <QString>

// Why there is no usable mail account.
enum class MailAccountError {
    NotConfigured = 1,
    InvalidSetting = 2,
    PasswordFileUnreadable = 3,
    PasswordFileNotPrivate = 4,
    NoPassword = 5,
};

inline QString errorDomain(MailAccountError) {
    return QStringLiteral("MailAccount");
}

// The outgoing mail account the device sends with: an SMTP server reached over TLS, a user name, and a
// password kept outside the preferences (an environment variable, or a file only its owner can read).
// The password is read when a message is sent and never logged or written by the app.
struct MailAccount {
    enum class Security { StartTls, Tls };

    // Preference keys, in the application's preferences file.
    static inline const QString serverKey = QStringLiteral("Mail/Server");
    static inline const QString portKey = QStringLiteral("Mail/Port");
    static inline const QString securityKey = QStringLiteral("Mail/Security"); // "STARTTLS" or "TLS"
    static inline const QString userNameKey = QStringLiteral("Mail/UserName");
    static inline const QString addressKey = QStringLiteral("Mail/Address"); // optional: the user name
    static inline const QString passwordFileKey = QStringLiteral("Mail/PasswordFile");
    static inline const QString caCertificatesKey = QStringLiteral("Mail/CACertificates"); // optional
    static inline const char* passwordVariable = "GLYPHORA_MAIL_PASSWORD";

    QString server;
    int port = 0;
    Security security = Security::StartTls;
    QString userName;
    // The sender's address, the From of every message.
    QString address;
    QString passwordFile;
    // A file of trusted certificates for a server whose certificate the system's store does not vouch for.
    QString caCertificates;

    // The configured account, or what is missing or wrong (without any secret in it).
    static Result<MailAccount> configured();
    // The password: the environment variable when set, else the password file's first line.
    Result<QByteArray> password() const;
};

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One outgoing mail: who it goes to, its subject and its HTML body.
struct MailMessage {
    QStringList toRecipients;
    QString subject;
    QString htmlBody;
};

// The message as the Internet sends and stores it: headers (Date, From, To, Subject, Message-ID), one
// UTF-8 text/html part in base64, CR LF line ends. Addresses must be plain (MailAddress::isValid).
class MimeMessage final {
public:
    MimeMessage() = delete;

    static QByteArray compose(const MailMessage& message, const QString& from, const QDateTime& date);
    // "<random@domain of the sender>".
    static QByteArray newMessageId(const QString& from);
    // The subject as a header value: as it is when it is printable ASCII, else RFC 2047 encoded words.
    static QByteArray encodedSubject(const QString& subject);
};

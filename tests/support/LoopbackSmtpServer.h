#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A real SMTP server (Debian's aiosmtpd) on 127.0.0.1 with a fresh self-signed certificate for
// "localhost" only (so "127.0.0.1" is another name), requiring authentication; it keeps every message it
// accepts. With `refuse` it answers every message with 554.
class LoopbackSmtpServer final {
public:
    enum class Mode { StartTls, Tls };

    struct Received {
        QByteArray message; // the bytes after DATA
        QString mailFrom;
        QStringList recipients;
        bool authenticated = false;
        bool overTls = false;
    };

    static inline const QString userName = QStringLiteral("feedback-sender@glyphora.test");
    static inline const QByteArray password = "s3cret-Pa55-word-7f1c";

    LoopbackSmtpServer(Mode mode, bool refuse = false);
    ~LoopbackSmtpServer();
    LoopbackSmtpServer(const LoopbackSmtpServer&) = delete;
    LoopbackSmtpServer& operator=(const LoopbackSmtpServer&) = delete;

    bool isRunning() const { return m_port > 0; }
    int port() const { return m_port; }
    QString certificateFile() const;
    QList<Received> received() const;

    // Writes a mail account for this server into the application's preferences (under the current
    // application root), the password in a file of mode 600.
    void configureAccount(const QString& host = QStringLiteral("localhost")) const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    Mode m_mode;
};

// The body of a single-part base64 message, decoded.
QByteArray decodedBody(const QByteArray& message);
// A header's value (unfolded), or empty.
QByteArray headerValue(const QByteArray& message, const QByteArray& name);

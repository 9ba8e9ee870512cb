/*
 * Runs an SMTP server for tests as a child Python process on a freshly made self-signed
 * certificate, then learns its port from the first line the server prints. Accepted mail is read
 * back from numbered file pairs in the temporary directory, and configureAccount points the app's
 * mail preferences at this server. Callers construct the server and check isRunning before relying
 * on the port; the destructor stops the child.
 */
#include "LoopbackSmtpServer.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/mail/MailAccount.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

// Every early return leaves m_port at 0, so isRunning() reports a failed start without any
// exception.
LoopbackSmtpServer::LoopbackSmtpServer(Mode mode, bool refuse) : m_mode(mode) {
    const QString cert = m_dir.filePath(QStringLiteral("cert.pem"));
    const QString key = m_dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    // An unencrypted key (-nodes), so the server can load it without a passphrase; the certificate
    // is valid for two days.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return;
    // The folder the server writes accepted messages into, and the one received() reads.
    QDir(m_dir.path()).mkdir(QStringLiteral("received"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The credentials reach the server through its environment rather than its command line.
    environment.insert(QStringLiteral("SMTP_TEST_USER"), userName);
    environment.insert(QStringLiteral("SMTP_TEST_PASSWORD"), QString::fromLatin1(password));
    m_process.setProcessEnvironment(environment);
    // The server's own diagnostics (a refused handshake is a traceback there) stay out of the test's
    // output unless it fails to start.
    m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("server.log")));
    // Debian's interpreter, where python3-aiosmtpd is installed.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(GLYPHORA_TEST_DATA "/loopback_smtp_server.py"),
                     mode == Mode::Tls ? QStringLiteral("tls") : QStringLiteral("starttls"), cert, key,
                     m_dir.filePath(QStringLiteral("received")),
                     refuse ? QStringLiteral("refuse") : QStringLiteral("accept")});
    if (!m_process.waitForStarted(10000))
        return;
    // Waits for a full line, and gives up when no output comes for 15 seconds or the process ends.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(15000)) {
    }
    // The first line is the port; anything that is not a number gives 0, which counts as not
    // running.
    m_port = m_process.readLine().trimmed().toInt();
    if (m_port <= 0) {
        QFile log(m_dir.filePath(QStringLiteral("server.log")));
        log.open(QIODevice::ReadOnly);
        qWarning("The SMTP server did not start: %s", log.readAll().constData());
    }
}

// Closes the child's standard input, then waits up to ten seconds before killing it.
LoopbackSmtpServer::~LoopbackSmtpServer() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString LoopbackSmtpServer::certificateFile() const {
    return m_dir.filePath(QStringLiteral("cert.pem"));
}

// Pairs are numbered from 1, and reading stops at the first missing or unreadable pair, so any
// later pairs are not returned.
QList<LoopbackSmtpServer::Received> LoopbackSmtpServer::received() const {
    QList<Received> all;
    const QDir folder(m_dir.filePath(QStringLiteral("received")));
    for (int n = 1;; ++n) {
        QFile message(folder.filePath(QStringLiteral("%1.eml").arg(n)));
        QFile envelope(folder.filePath(QStringLiteral("%1.json").arg(n)));
        if (!message.open(QIODevice::ReadOnly) || !envelope.open(QIODevice::ReadOnly))
            return all;
        // An envelope that isn't valid JSON gives an empty object, so the fields keep their
        // defaults.
        const QJsonObject json = QJsonDocument::fromJson(envelope.readAll()).object();
        Received one;
        one.message = message.readAll();
        one.mailFrom = json.value(QStringLiteral("mail_from")).toString();
        for (const QJsonValue& recipient : json.value(QStringLiteral("rcpt_tos")).toArray())
            one.recipients << recipient.toString();
        one.authenticated = json.value(QStringLiteral("authenticated")).toBool();
        one.overTls = json.value(QStringLiteral("tls")).toBool();
        all << one;
    }
}

void LoopbackSmtpServer::configureAccount(const QString& host) const {
    const QString passwordFile = m_dir.filePath(QStringLiteral("password"));
    QFile file(passwordFile);
    // The file is truncated and restricted to its owner; if it cannot be opened, the settings are
    // still written.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(password + "\n");
    }
    // Written to the preferences file in INI form, under the keys the mail account reads.
    QSettings settings(ApplicationDirectories::preferencesFile(), QSettings::IniFormat);
    settings.setValue(MailAccount::serverKey, host);
    settings.setValue(MailAccount::portKey, m_port);
    settings.setValue(MailAccount::securityKey,
                      m_mode == Mode::Tls ? QStringLiteral("TLS") : QStringLiteral("STARTTLS"));
    settings.setValue(MailAccount::userNameKey, userName);
    settings.setValue(MailAccount::passwordFileKey, passwordFile);
    settings.setValue(MailAccount::caCertificatesKey, certificateFile());
}

QByteArray headerValue(const QByteArray& message, const QByteArray& name) {
    const qsizetype end = message.indexOf("\r\n\r\n");
    // Unfolds continuation lines by replacing a CRLF followed by a space or tab with a single
    // space.
    const QByteArray headers = message.left(end).replace("\r\n ", " ").replace("\r\n\t", " ");
    for (const QByteArray& line : headers.split('\n')) {
        const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
        // The name matches case-insensitively, and the first matching header wins.
        if (trimmed.toLower().startsWith(name.toLower() + ":"))
            return trimmed.mid(name.size() + 1).trimmed();
    }
    return {};
}

QByteArray decodedBody(const QByteArray& message) {
    const qsizetype end = message.indexOf("\r\n\r\n");
    // A message without a blank line after its headers has no body.
    if (end < 0)
        return {};
    QByteArray body = message.mid(end + 4);
    // The base64 body is wrapped with CRLF line breaks, which are removed before decoding.
    body.replace("\r\n", "");
    return QByteArray::fromBase64(body, QByteArray::AbortOnBase64DecodingErrors);
}

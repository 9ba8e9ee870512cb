/*
 * Tests SmtpMailTransport against a LoopbackSmtpServer over STARTTLS and TLS, the ways a send can
 * fail, how MailAccount reads its settings and password, and MimeMessage::encodedSubject. Each
 * test makes a TemporaryAppHome and writes account settings to
 * ApplicationDirectories::preferencesFile(). Sends go through sendAndWait, which waits until the
 * transport's completion runs. MessageRecorder and ConsoleRecorder capture the output written
 * meanwhile, so tests can check the server's password never appears in it.
 */
#include "LoopbackSmtpServer.h"
#include "TestSupport.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/mail/MailAccount.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/SmtpMailTransport.h"

#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {
// Every Qt message (warnings included) written while it lives.
class MessageRecorder final {
public:
    MessageRecorder() {
        // Each new recorder starts from an empty list. The list is shared by every recorder,
        // because the handler cannot capture an instance.
        messages().clear();
        // A lambda without captures converts to the plain function pointer QtMessageHandler. The
        // earlier handler is kept so the destructor can put it back.
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { messages() << text; });
    }
    ~MessageRecorder() { qInstallMessageHandler(m_previous); }
    static QStringList& messages() {
        static QStringList all;
        return all;
    }

private:
    QtMessageHandler m_previous;
};

// Sends through the real transport and waits for its completion on the main queue.
std::optional<Error> sendAndWait(const MailMessage& message) {
    // The completion writes these locals, so it must run before the function returns, which
    // waitUntil waits for.
    bool done = false;
    std::optional<Error> outcome;
    SmtpMailTransport transport;
    transport.send(message, [&](const std::optional<Error>& error) {
        outcome = error;
        done = true;
    });
    EXPECT_TRUE(waitUntil([&] { return done; }, 60000));
    return outcome;
}

// The body mixes HTML line breaks with a non-ASCII character, so the round trip also checks UTF-8
// handling.
const QString feedbackBody = QStringLiteral("Glyphora Go <br>Device Brand: x86_64<br>DeviceName: Zoë's "
                                            "laptop <br>Device Version: 12");
} // namespace

TEST(SmtpMailTransport, DeliversTheMessageOverStartTlsAndOverTls) {
    for (const auto mode : {LoopbackSmtpServer::Mode::StartTls, LoopbackSmtpServer::Mode::Tls}) {
        SCOPED_TRACE(mode == LoopbackSmtpServer::Mode::Tls ? "TLS" : "STARTTLS");
        TemporaryAppHome home;
        LoopbackSmtpServer server(mode);
        ASSERT_TRUE(server.isRunning());
        server.configureAccount();
        ConsoleRecorder console;
        MessageRecorder messages;
        // With the account just configured, the transport must report that it can send.
        ASSERT_TRUE(SmtpMailTransport().canSend());

        // One second back here and one more at the check below accept a Date from 2 s before the
        // send to 1 s after. This allows for dates with whole-second precision.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        const std::optional<Error> error = sendAndWait(
            {{QStringLiteral("support@glyphora.test")}, QStringLiteral("FeedBack"), feedbackBody});
        // The description is streamed only when the assertion fails, which is when an error is
        // present.
        ASSERT_FALSE(error) << error->localizedDescription().toStdString();

        const QList<LoopbackSmtpServer::Received> received = server.received();
        ASSERT_EQ(received.size(), 1);
        const LoopbackSmtpServer::Received& mail = received.first();
        EXPECT_TRUE(mail.authenticated);
        // In STARTTLS mode the session is upgraded before the message goes over, so both modes
        // report TLS.
        EXPECT_TRUE(mail.overTls);
        // The envelope sender is the account's user name.
        EXPECT_EQ(mail.mailFrom, LoopbackSmtpServer::userName);
        EXPECT_EQ(mail.recipients, QStringList{QStringLiteral("support@glyphora.test")});
        EXPECT_EQ(headerValue(mail.message, "Subject"), "FeedBack");
        EXPECT_EQ(headerValue(mail.message, "To"), "support@glyphora.test");
        EXPECT_EQ(headerValue(mail.message, "From"), LoopbackSmtpServer::userName.toLatin1());
        EXPECT_EQ(headerValue(mail.message, "MIME-Version"), "1.0");
        EXPECT_EQ(headerValue(mail.message, "Content-Type"), "text/html; charset=UTF-8");
        EXPECT_TRUE(headerValue(mail.message, "Message-ID").endsWith("@glyphora.test>"));
        const QDateTime date =
            QDateTime::fromString(QString::fromLatin1(headerValue(mail.message, "Date")), Qt::RFC2822Date);
        EXPECT_TRUE(date.isValid());
        EXPECT_GE(date, before.addSecs(-1));
        EXPECT_LE(date, QDateTime::currentDateTimeUtc().addSecs(1));
        EXPECT_EQ(decodedBody(mail.message), feedbackBody.toUtf8());

        // Both the console lines and the Qt messages are scanned for the password.
        for (const QString& line : console.lines() + MessageRecorder::messages())
            EXPECT_FALSE(line.contains(QLatin1String(LoopbackSmtpServer::password))) << line.toStdString();
    }
}

TEST(SmtpMailTransport, ReportsEveryWayOfNotGettingThrough) {
    struct Case {
        const char* name;
        bool refuse;
        std::function<void(QSettings&)> change;
    };
    const QList<Case> cases{
        {"the server refuses the message", true, {}},
        {"a certificate nobody vouches for", false,
         [](QSettings& s) { s.remove(MailAccount::caCertificatesKey); }},
        {"a certificate for another name", false,
         [](QSettings& s) { s.setValue(MailAccount::serverKey, QStringLiteral("127.0.0.1")); }},
        {"nobody listening", false, [](QSettings& s) { s.setValue(MailAccount::portKey, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryAppHome home;
        LoopbackSmtpServer server(LoopbackSmtpServer::Mode::StartTls, c.refuse);
        ASSERT_TRUE(server.isRunning());
        server.configureAccount();
        if (c.change) {
            QSettings settings(ApplicationDirectories::preferencesFile(), QSettings::IniFormat);
            // The change is written before the QSettings object ends, so the send below reads the
            // changed settings.
            c.change(settings);
        }
        MessageRecorder messages;
        const std::optional<Error> error = sendAndWait(
            {{QStringLiteral("support@glyphora.test")}, QStringLiteral("FeedBack"), feedbackBody});
        EXPECT_TRUE(error);
        // Whatever the failure, the server must have received nothing.
        EXPECT_TRUE(server.received().isEmpty());
        for (const QString& line : MessageRecorder::messages())
            EXPECT_FALSE(line.contains(QLatin1String(LoopbackSmtpServer::password))) << line.toStdString();
    }
}

TEST(SmtpMailTransport, WrongPasswordIsRefused) {
    TemporaryAppHome home;
    LoopbackSmtpServer server(LoopbackSmtpServer::Mode::StartTls);
    ASSERT_TRUE(server.isRunning());
    server.configureAccount();
    // The environment variable takes precedence over the password file, so this wrong password is
    // the one used.
    qputenv(MailAccount::passwordVariable, "not-the-password");
    const std::optional<Error> error =
        sendAndWait({{QStringLiteral("support@glyphora.test")}, QStringLiteral("FeedBack"), feedbackBody});
    // Unset so the wrong password does not carry into later tests.
    qunsetenv(MailAccount::passwordVariable);
    EXPECT_TRUE(error);
    EXPECT_TRUE(server.received().isEmpty());
}

// Each case starts from a complete account with a 0600 password file holding "pw", then applies
// one change before asking canSend.
TEST(MailAccount, IsConfiguredOnlyWithEveryPartAndAPrivatePassword) {
    struct Case {
        const char* name;
        std::function<void(QSettings&, QFile&)> change;
        bool canSend;
    };
    const QList<Case> cases{
        {"complete", [](QSettings&, QFile&) {}, true},
        {"no account", [](QSettings& s, QFile&) { s.remove(QStringLiteral("Mail")); }, false},
        {"no server", [](QSettings& s, QFile&) { s.remove(MailAccount::serverKey); }, false},
        {"a server with a path",
         [](QSettings& s, QFile&) { s.setValue(MailAccount::serverKey, QStringLiteral("host/evil")); },
         false},
        {"a server with a line break at its end",
         [](QSettings& s, QFile&) {
             // A trailing line break in the server name is enough to refuse the account.
             s.setValue(MailAccount::serverKey, QStringLiteral("smtp.glyphora.test\n"));
         },
         false},
        {"a sender address with a line break at its end",
         [](QSettings& s, QFile&) {
             // The same holds for a trailing line break in the sender address.
             s.setValue(MailAccount::addressKey, QStringLiteral("me@glyphora.test\n"));
         },
         false},
        {"plain security",
         [](QSettings& s, QFile&) { s.setValue(MailAccount::securityKey, QStringLiteral("NONE")); }, false},
        {"security in lower case",
         [](QSettings& s, QFile&) { s.setValue(MailAccount::securityKey, QStringLiteral("starttls")); },
         true},
        {"a port out of range", [](QSettings& s, QFile&) { s.setValue(MailAccount::portKey, 70000); }, false},
        {"a user name that is no address, no address",
         [](QSettings& s, QFile&) { s.setValue(MailAccount::userNameKey, QStringLiteral("alice")); }, false},
        {"a user name with an address",
         [](QSettings& s, QFile&) {
             s.setValue(MailAccount::userNameKey, QStringLiteral("alice"));
             s.setValue(MailAccount::addressKey, QStringLiteral("alice@glyphora.test"));
         },
         true},
        {"a password file others can read",
         [](QSettings&, QFile& f) { f.setPermissions(f.permissions() | QFileDevice::ReadGroup); }, false},
        {"a missing password file", [](QSettings&, QFile& f) { f.remove(); }, false},
        {"an empty password file",
         [](QSettings&, QFile& f) {
             // Truncating leaves an empty file, which counts as no password.
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             f.close();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryAppHome home;
        const QString passwordPath = home.path() + QStringLiteral("/password");
        QFile password(passwordPath);
        ASSERT_TRUE(password.open(QIODevice::WriteOnly));
        // Owner read and write only, which is the mode the account accepts.
        password.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        password.write("pw\n");
        password.close();
        {
            QSettings settings(ApplicationDirectories::preferencesFile(), QSettings::IniFormat);
            settings.setValue(MailAccount::serverKey, QStringLiteral("smtp.glyphora.test"));
            settings.setValue(MailAccount::portKey, 587);
            settings.setValue(MailAccount::securityKey, QStringLiteral("STARTTLS"));
            settings.setValue(MailAccount::userNameKey, QStringLiteral("me@glyphora.test"));
            settings.setValue(MailAccount::passwordFileKey, passwordPath);
            // The change runs while the settings are open and after the password file is closed,
            // so a case may remove or rewrite the file.
            c.change(settings, password);
        }
        EXPECT_EQ(SmtpMailTransport().canSend(), c.canSend);
        if (c.canSend) {
            // The file holds "pw\n" and the password read back is "pw", so the trailing newline is
            // stripped.
            EXPECT_EQ(MailAccount::configured().value().password().value(), "pw");
        }
    }
}

TEST(MailAccount, PasswordFromTheEnvironmentComesFirst) {
    TemporaryAppHome home;
    {
        QSettings settings(ApplicationDirectories::preferencesFile(), QSettings::IniFormat);
        settings.setValue(MailAccount::serverKey, QStringLiteral("smtp.glyphora.test"));
        settings.setValue(MailAccount::portKey, 465);
        settings.setValue(MailAccount::securityKey, QStringLiteral("TLS"));
        settings.setValue(MailAccount::userNameKey, QStringLiteral("me@glyphora.test"));
    }
    // With no password file key set, the account cannot send until a password comes from the
    // environment.
    EXPECT_FALSE(SmtpMailTransport().canSend());
    qputenv(MailAccount::passwordVariable, "from the environment");
    EXPECT_TRUE(SmtpMailTransport().canSend());
    // Unset at the end so the variable does not reach later tests.
    EXPECT_EQ(MailAccount::configured().value().password().value(), "from the environment");
    qunsetenv(MailAccount::passwordVariable);
}

TEST(MimeMessage, SubjectsStayOneHeader) {
    struct Case {
        QString subject;
        QByteArray header;
    };
    const QList<Case> cases{
        {QStringLiteral("FeedBack"), "FeedBack"},
        {QStringLiteral("a\r\nBcc: x@y.z"), "a Bcc: x@y.z"},
        {QStringLiteral("Grüße"), "=?UTF-8?B?R3LDvMOfZQ==?="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MimeMessage::encodedSubject(c.subject), c.header);
    // A long one folds into words of at most 75 characters that together spell the subject again.
    const QString longSubject = QStringLiteral("é").repeated(60) + QStringLiteral("😀");
    const QByteArray folded = MimeMessage::encodedSubject(longSubject);
    QByteArray decoded;
    // Folded words are separated by a line break followed by whitespace, which trim removes.
    for (const QByteArray& word : folded.split('\n')) {
        const QByteArray trimmed = word.trimmed();
        EXPECT_LE(trimmed.size(), 75);
        ASSERT_TRUE(trimmed.startsWith("=?UTF-8?B?") && trimmed.endsWith("?="));
        // mid skips the 10-character prefix and drops the 2-character suffix, leaving only the
        // base64 text.
        decoded += QByteArray::fromBase64(trimmed.mid(10, trimmed.size() - 12));
    }
    EXPECT_EQ(QString::fromUtf8(decoded), longSubject);
}

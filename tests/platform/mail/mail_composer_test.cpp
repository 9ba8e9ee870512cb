/*
 * Sends through MailComposeViewController against a LoopbackSmtpServer that refuses the message,
 * cannot be reached, or accepts it, and checks what ends up in MailDrafts' outbox. FinishWatch
 * copies the outbox listing inside the delegate callback, which shows the message was saved before
 * the failure was reported. A kept message is an .eml with X-Unsent: 1, the recipient, sender and
 * subject, and a body that joins the escaped note to the HTML body.
 */
#include "LoopbackSmtpServer.h"
#include "TestSupport.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/mail/MailAccount.h"
#include "platform/mail/MailComposeViewController.h"
#include "platform/mail/MailDrafts.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Lists only *.eml files directly in the outbox folder, not in any subfolder.
QStringList outbox() {
    return QDir(MailDrafts::outboxFolder()).entryList({QStringLiteral("*.eml")}, QDir::Files);
}

// Notes how the composer finished, and what the outbox held at that moment.
class FinishWatch final : public QObject, public MailComposeViewControllerDelegate {
public:
    void mailComposeControllerDidFinish(MailComposeViewController&, MailComposeResult finished,
                                        const std::optional<Error>&) override {
        result = finished;
        // Taken at the moment of the callback, so a file written after the report would be missing
        // here.
        outboxAtFinish = outbox();
    }
    std::optional<MailComposeResult> result;
    QStringList outboxAtFinish;
};

// A port on loopback that nothing listens on: one the system just handed out and took back.
int closedPort() {
    // Binding to loopback port 0 lets the system choose a free port, and getsockname reads which
    // one. Closing the socket frees the port, so a later connect there finds nobody listening.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    // Returns 0 if the bind or getsockname fails.
    return port;
}

} // namespace

// A message the server refuses, or one whose server cannot be reached, is kept with the user's note as a
// standard message in the outbox before the composer reports the failure; a sent one leaves nothing there.
TEST(MailComposer, AMessageThatFailsToSendIsKeptWithItsNoteInTheOutbox) {
    struct Case {
        const char* name;
        bool refuse;
        bool reachable;
        MailComposeResult result;
    };
    for (const Case& c : {Case{"the server refuses it", true, true, MailComposeResult::Failed},
                          Case{"the server cannot be reached", false, false, MailComposeResult::Failed},
                          Case{"the server takes it", false, true, MailComposeResult::Sent}}) {
        SCOPED_TRACE(c.name);
        TemporaryAppHome home;
        // The second argument makes the server refuse the message.
        LoopbackSmtpServer server(LoopbackSmtpServer::Mode::StartTls, c.refuse);
        ASSERT_TRUE(server.isRunning());
        server.configureAccount();
        // For the unreachable case, the port written by configureAccount is replaced in the
        // preferences file with the closed one.
        if (!c.reachable)
            QSettings(ApplicationDirectories::preferencesFile(), QSettings::IniFormat)
                .setValue(MailAccount::portKey, closedPort());

        const auto composer = MailComposeViewController::make();
        FinishWatch watch;
        composer->setMailComposeDelegate(&watch);
        composer->setToRecipients({QStringLiteral("feedback@glyphora.app")});
        composer->setSubject(QStringLiteral("FeedBack"));
        composer->setMessageBody(QStringLiteral("Glyphora Go <br>Device Brand: x"), true);
        composer->setNote(QStringLiteral("The save button <b>hid</b> my text\nsecond line"));
        composer->send();
        // Sixty seconds allows for real socket and TLS round trips.
        ASSERT_TRUE(waitUntil([&] { return watch.result.has_value(); }, 60000));
        EXPECT_EQ(*watch.result, c.result);

        if (c.result == MailComposeResult::Sent) {
            EXPECT_TRUE(outbox().isEmpty());
            EXPECT_EQ(server.received().size(), 1);
            continue;
        }
        ASSERT_EQ(watch.outboxAtFinish.size(), 1) << "kept before the failure is reported";
        QFile kept(QDir(MailDrafts::outboxFolder()).filePath(watch.outboxAtFinish.first()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        const QByteArray message = kept.readAll();
        EXPECT_EQ(headerValue(message, "X-Unsent"), "1");
        EXPECT_EQ(headerValue(message, "To"), "feedback@glyphora.app");
        EXPECT_EQ(headerValue(message, "From"), LoopbackSmtpServer::userName.toLatin1());
        EXPECT_EQ(headerValue(message, "Subject"), "FeedBack");
        // The note's < and > are escaped to &lt; and &gt; and its newline becomes <br>. Then
        // <br><br> separates it from the body, which is kept as given because it is already HTML.
        EXPECT_EQ(
            decodedBody(message),
            "The save button &lt;b&gt;hid&lt;/b&gt; my text<br>second line<br><br>Glyphora Go <br>Device "
            "Brand: x");
        // Failed sends go to the outbox only; the drafts folder stays empty.
        EXPECT_TRUE(QDir(MailDrafts::folder()).entryList({QStringLiteral("*.eml")}, QDir::Files).isEmpty())
            << "the drafts stay the user's own";
        // In both failure cases the server received nothing.
        EXPECT_TRUE(server.received().isEmpty());
    }
}

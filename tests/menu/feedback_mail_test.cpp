/*
 * Tests the menu's feedback row from the body builder up to real delivery: the body text alone,
 * then a tap on the row with no mail account, with a loopback SMTP server that accepts or refuses
 * the message, and with cancel and save-draft. Each fixture test opens the menu through
 * tapFeedBack and waits for either a composer or an alert to be presented. It then acts on that
 * screen and checks the navigation stack, the "result" lines on the console, what the server
 * received and what landed in the drafts folder. expectedBody reads the same device lookups the
 * app uses, so the comparisons hold on any machine.
 */
#include "LoopbackSmtpServer.h"
#include "MenuScreenFixture.h"

#include "menu/DeviceModelName.h"
#include "menu/FeedbackMail.h"
#include "platform/mail/MailComposeViewController.h"
#include "platform/mail/MailDrafts.h"
#include "platform/system/Device.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>

namespace {
// Joins the live device model name, device name and system version with the fixed labels and
// breaks, so the expected text follows whatever machine runs the test rather than a fixed string.
QString expectedBody() {
    return QStringLiteral("Glyphora Go <br>Device Brand: ") + deviceModelName() +
           QStringLiteral("<br>DeviceName: ") + Device::name() + QStringLiteral(" <br>Device Version: ") +
           Device::systemVersion();
}

// The compose outcome shows on the console as a line starting with "result"; every other log line
// is dropped, so tests can compare the outcome alone.
QStringList resultLines(const QStringList& lines) {
    return lines.filter(QRegularExpression(QStringLiteral("^result")));
}
} // namespace

class FeedbackMailTest : public MenuScreenTest {
protected:
    // Opens the menu and taps "FeedBack".
    MenuViewController* tapFeedBack() {
        MenuViewController* menu = openMenu();
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return from the enclosing
        // function and only compile in functions returning void; on failure the guard below skips
        // the tap and null is returned.
        EXPECT_NE(menu, nullptr);
        // Row 1 is the second title in the menu's list, "FeedBack".
        if (menu)
            menu->tblView()->selectRow(1);
        return menu;
    }
};

// Values are escaped as text: the angle brackets and ampersand in the device name come back as
// entities. Empty inputs keep the labels and their spaces, which gives two spaces between
// "DeviceName:" and the following break.
TEST(FeedbackMailBody, JoinsTheSevenPiecesAndKeepsValuesAsText) {
    EXPECT_EQ(
        feedbackMailBody(QStringLiteral("iPhone 8"), QStringLiteral("Zoë's phone"), QStringLiteral("17.2")),
        "Glyphora Go <br>Device Brand: iPhone 8<br>DeviceName: Zoë's phone <br>Device Version: 17.2");
    EXPECT_EQ(feedbackMailBody(QString(), QString(), QString()),
              "Glyphora Go <br>Device Brand: <br>DeviceName:  <br>Device Version: ");
    EXPECT_EQ(feedbackMailBody(QStringLiteral("x86_64"), QStringLiteral("<b>A&B</b>"), QStringLiteral("12")),
              "Glyphora Go <br>Device Brand: x86_64<br>DeviceName: &lt;b&gt;A&amp;B&lt;/b&gt; <br>Device "
              "Version: 12");
}

// With no account configured, the tap presents an error alert with a single lowercase "ok" action
// instead of a composer. Dismissing it leaves the menu on top and prints no result line.
TEST_F(FeedbackMailTest, WithoutAnAccountOnlyTheErrorAlertShows) {
    MenuViewController* menu = tapFeedBack();
    auto* alert = waitForPresented<AlertController>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), "Unable to send email. Please check your email settings and try again.");
    ASSERT_EQ(alert->actions().size(), 1);
    EXPECT_EQ(alert->actions().at(0).title, "ok");
    EXPECT_EQ(alert->actions().at(0).style, AlertAction::Style::Default);
    tap(findItem(alert->view(), "alertAction_ok"));
    ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
    // Runs the loop a little longer so that an alert or composer presented late, after the first
    // one has gone, would still be caught by the next check.
    runFor(100);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_EQ(navigation->topViewController(), menu);
    EXPECT_TRUE(resultLines(console.lines()).isEmpty());
}

// With a STARTTLS loopback server and an account set up for it, the composer opens filled in with
// the recipient, the "FeedBack" subject and the HTML body. Sending closes it with no alert, prints
// the "sent" result, and the server holds exactly one message whose decoded body equals the
// prepared one.
TEST_F(FeedbackMailTest, SendsTheDeviceDetailsToTheSupportAddressOverSmtp) {
    LoopbackSmtpServer server(LoopbackSmtpServer::Mode::StartTls);
    ASSERT_TRUE(server.isRunning());
    server.configureAccount();
    tapFeedBack();
    auto* composer = waitForPresented<MailComposeViewController>();
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->toRecipients(), QStringList{"feedback@glyphora.app"});
    EXPECT_EQ(composer->subject(), "FeedBack");
    EXPECT_EQ(composer->messageBody(), expectedBody());
    EXPECT_TRUE(composer->isBodyHtml());
    // With no newline in the body, any line breaks on screen can only come from the three HTML
    // breaks.
    EXPECT_FALSE(expectedBody().contains(QLatin1Char('\n')));
    // Shown rendered: the three <br> break it into four lines.
    QQuickItem* body = findItem(composer->view(), "composerBody");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->property("textFormat").toInt(), 1 /* Text.RichText */);
    // One line is the font's line spacing scaled by the item's lineHeight factor. For example,
    // spacing 16 and factor 1.25 give 20 per line, so the content must measure 80 within 10.
    const double lineHeight = QFontMetricsF(body->property("font").value<QFont>()).lineSpacing() *
                              body->property("lineHeight").toDouble();
    EXPECT_NEAR(body->property("contentHeight").toDouble(), 4 * lineHeight, lineHeight / 2);
    EXPECT_EQ(findItem(composer->view(), "composerTo")->property("text").toString(), "feedback@glyphora.app");
    // A note the user adds goes above the prepared body, as text; none was added here.
    composer->setNote(QStringLiteral("It <b>works</b>\nThanks"));
    // The note's tag is escaped and its newline becomes a break, and two more breaks separate it
    // from the prepared body.
    EXPECT_EQ(composer->message().htmlBody,
              QStringLiteral("It &lt;b&gt;works&lt;/b&gt;<br>Thanks<br><br>") + expectedBody());
    // Clearing the note again makes the message sent below equal expectedBody exactly.
    composer->setNote(QString());

    tap(findItem(composer->view(), "composerSend"));
    // The long timeout covers the TLS handshake and the SMTP exchange with the loopback server.
    ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }, 60000));
    runFor(100);
    EXPECT_EQ(navigation->presentedViewController(), nullptr) << "no alert after a sent mail";
    EXPECT_EQ(resultLines(console.lines()), QStringList{"resultMailComposeResult.sent"});

    const QList<LoopbackSmtpServer::Received> received = server.received();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().recipients, QStringList{"feedback@glyphora.app"});
    EXPECT_EQ(headerValue(received.first().message, "Subject"), "FeedBack");
    EXPECT_EQ(decodedBody(received.first().message), expectedBody().toUtf8());
    // The account password must never show up in any console line.
    for (const QString& line : console.lines())
        EXPECT_FALSE(line.contains(QLatin1String(LoopbackSmtpServer::password)));
}

// Here the server is set up to refuse the message. The send fails, the composer must be gone
// before the "Failed" alert appears, that alert is presented by the navigation controller over the
// menu, and the server keeps nothing.
TEST_F(FeedbackMailTest, ARefusedMessageShowsFailedOnceTheComposerIsGone) {
    LoopbackSmtpServer server(LoopbackSmtpServer::Mode::StartTls, true);
    ASSERT_TRUE(server.isRunning());
    server.configureAccount();
    MenuViewController* menu = tapFeedBack();
    auto* composer = waitForPresented<MailComposeViewController>();
    ASSERT_NE(composer, nullptr);
    // QPointer turns null once the composer is deleted, so the checks in the wait loop never reach
    // a freed object.
    QPointer<MailComposeViewController> watched(composer);
    bool composerOnScreenWithAlert = false;
    composer->send();
    ASSERT_TRUE(waitUntil(
        [&] {
            // Sampled on every poll: if an alert is ever up while the composer's view is still
            // visible, the flag records the wrong order even if the composer leaves later.
            if (presented<AlertController>() && watched && watched->view()->isVisible())
                composerOnScreenWithAlert = true;
            return presented<AlertController>() != nullptr;
        },
        60000));
    EXPECT_FALSE(composerOnScreenWithAlert);
    EXPECT_EQ(resultLines(console.lines()), QStringList{"resultMailComposeResult.failed"});
    AlertController* alert = presented<AlertController>();
    EXPECT_EQ(alert->title(), "Failed");
    EXPECT_EQ(alert->message(), "Unable to send email. Please check your email settings and try again.");
    ASSERT_EQ(alert->actions().size(), 1);
    EXPECT_EQ(alert->actions().at(0).title, "OK");
    EXPECT_EQ(alert->presentingViewController(), navigation.get());
    EXPECT_EQ(navigation->topViewController(), menu);
    EXPECT_TRUE(server.received().isEmpty());
}

// Cancel and save-draft each close the composer with no alert and send nothing. Only save-draft
// writes one .eml file, whose headers and body are checked before it is removed so the folder is
// empty again for the next case. Each case builds its own server and clears the console, so the
// result check sees only this case's line.
TEST_F(FeedbackMailTest, CancelAndSaveDraftCloseTheComposerWithoutAnAlert) {
    struct Case {
        const char* button;
        const char* line;
        int drafts;
    };
    for (const Case& c : {Case{"composerCancel", "resultMailComposeResult.cancelled", 0},
                          Case{"composerSaveDraft", "resultMailComposeResult.saved", 1}}) {
        SCOPED_TRACE(c.button);
        LoopbackSmtpServer server(LoopbackSmtpServer::Mode::StartTls);
        server.configureAccount();
        console.clear();
        MenuViewController* menu = tapFeedBack();
        auto* composer = waitForPresented<MailComposeViewController>();
        ASSERT_NE(composer, nullptr);
        tap(findItem(composer->view(), c.button));
        ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
        runFor(100);
        EXPECT_EQ(navigation->presentedViewController(), nullptr);
        EXPECT_EQ(resultLines(console.lines()), QStringList{QString::fromLatin1(c.line)});
        EXPECT_TRUE(server.received().isEmpty());

        const QStringList drafts =
            QDir(MailDrafts::folder()).entryList({QStringLiteral("*.eml")}, QDir::Files);
        ASSERT_EQ(drafts.size(), c.drafts);
        if (c.drafts) {
            QFile draft(QDir(MailDrafts::folder()).filePath(drafts.first()));
            ASSERT_TRUE(draft.open(QIODevice::ReadOnly));
            const QByteArray message = draft.readAll();
            EXPECT_EQ(headerValue(message, "To"), "feedback@glyphora.app");
            EXPECT_EQ(headerValue(message, "From"), LoopbackSmtpServer::userName.toLatin1());
            EXPECT_EQ(headerValue(message, "Subject"), "FeedBack");
            EXPECT_EQ(decodedBody(message), expectedBody().toUtf8());
            QFile::remove(draft.fileName());
        }
        // Closing the menu and draining the queue brings back the home screen, so the next case
        // pushes a fresh menu.
        menu->crossBtnAction(nullptr);
        drainMainQueue();
    }
}

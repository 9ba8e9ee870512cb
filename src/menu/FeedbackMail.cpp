/*
 * Builds and drives the feedback mail. sendFeedbackMail puts the device details into an HTML body
 * and fills a composer with this screen as its delegate. It then hands the composer to
 * presentMailComposer, which shows either the composer or an error alert. When the composer
 * finishes, the delegate callback passes the result to handleMailResult. That method logs the
 * result and dismisses the composer, and only a failed send shows a second alert afterwards.
 */
#include "menu/FeedbackMail.h"

#include "app/AppSettings.h"
#include "menu/DeviceModelName.h"
#include "platform/core/Console.h"
#include "platform/system/Device.h"
#include "platform/ui/AlertController.h"

namespace {
// Shared by the cannot-send alert and the failed-send alert.
const QString mailProblem =
    QStringLiteral("Unable to send email. Please check your email settings and try again.");
} // namespace

// A line break tag comes before each label, so the product name heads the body and the three
// values follow one per line.
QString feedbackMailBody(const QString& modelName, const QString& deviceName, const QString& systemVersion) {
    // The values are text, not markup: a device named "<b>" must not turn the mail bold.
    return QStringLiteral("Glyphora Go") + QStringLiteral(" <br>Device Brand: ") + modelName.toHtmlEscaped() +
           QStringLiteral("<br>DeviceName: ") + deviceName.toHtmlEscaped() +
           QStringLiteral(" <br>Device Version: ") + systemVersion.toHtmlEscaped();
}

QString mailComposeResultText(MailComposeResult result) {
    switch (result) {
    case MailComposeResult::Cancelled:
        return QStringLiteral("MailComposeResult.cancelled");
    case MailComposeResult::Saved:
        return QStringLiteral("MailComposeResult.saved");
    case MailComposeResult::Sent:
        return QStringLiteral("MailComposeResult.sent");
    case MailComposeResult::Failed:
        return QStringLiteral("MailComposeResult.failed");
    }
    // Reached only for a value outside the four named ones; a result cast from 7 gives
    // "MailComposeResult(7)".
    return QStringLiteral("MailComposeResult(%1)").arg(int(result));
}

void FeedbackMailScreen::sendFeedbackMail(const QString& subject) {
    const QString body = feedbackMailBody(deviceModelName(), Device::name(), Device::systemVersion());
    auto composer = MailComposeViewController::make();
    composer->setMailComposeDelegate(this);
    composer->setToRecipients({AppSettings::supportAddress()});
    composer->setSubject(subject);
    // The second argument marks the body as HTML, which is why feedbackMailBody escapes its
    // values.
    composer->setMessageBody(body, true);
    presentMailComposer(composer);
}

void FeedbackMailScreen::presentMailComposer(const std::shared_ptr<MailComposeViewController>& composer) {
    // The check runs after the composer is fully set up; when mail cannot be sent, the composer is
    // never shown and the alert takes its place.
    if (MailComposeViewController::canSendMail()) {
        present(composer, true);
        return;
    }
    auto alert = AlertController::make(QStringLiteral("Error"), mailProblem, AlertController::Style::Alert);
    alert->addAction({QStringLiteral("ok"), AlertAction::Style::Default, [](const AlertAction&) {}});
    present(alert, true);
}

// The composer and any error are ignored; only the result decides what follows.
void FeedbackMailScreen::mailComposeControllerDidFinish(MailComposeViewController&, MailComposeResult result,
                                                        const std::optional<Error>&) {
    handleMailResult(result);
}

void FeedbackMailScreen::handleMailResult(MailComposeResult result) {
    Console::line(QStringLiteral("result") + mailComposeResultText(result));
    switch (result) {
    case MailComposeResult::Cancelled:
    case MailComposeResult::Saved:
    case MailComposeResult::Sent:
        dismiss(true);
        break;
    case MailComposeResult::Failed:
        // The alert waits for the composer to be gone; the screen stays alive until then.
        dismiss(true, [screen = sharedFromThis()] { showMailFailedAlert(*screen); });
        break;
    }
}

void showMailFailedAlert(ScreenController& screen) {
    auto alert = AlertController::make(QStringLiteral("Failed"), mailProblem, AlertController::Style::Alert);
    alert->addAction({QStringLiteral("OK"), AlertAction::Style::Default, {}});
    screen.present(alert, true);
}

#pragma once

#include "platform/mail/MailComposeViewController.h"
#include "platform/ui/ScreenController.h"

#include <QtQml/qqmlregistration.h>

// A screen that can send feedback mail: it fills a composer with the device's details, presents it over
// itself, and, as the composer's delegate, closes it again and reports a failed send.
class FeedbackMailScreen : public ScreenController, public MailComposeViewControllerDelegate {
    Q_OBJECT
    QML_ANONYMOUS
public:
    // A mail to the support address with this subject and the device's model, name and system version.
    void sendFeedbackMail(const QString& subject);
    // Shows the composer when mail can be sent, else the "Error" alert.
    void presentMailComposer(const std::shared_ptr<MailComposeViewController>& composer);
    // Closes the composer; a failed send then shows the "Failed" alert.
    void handleMailResult(MailComposeResult result);

    void mailComposeControllerDidFinish(MailComposeViewController& controller, MailComposeResult result,
                                        const std::optional<Error>& error) final;
};

// The feedback mail's body: the product, the device's model name, name and system version (each escaped),
// as HTML.
QString feedbackMailBody(const QString& modelName, const QString& deviceName, const QString& systemVersion);
// The result as the console line shows it ("MailComposeResult.sent" ...).
QString mailComposeResultText(MailComposeResult result);
// The "Failed" alert over `screen`.
void showMailFailedAlert(ScreenController& screen);

#pragma once

#include "platform/core/Error.h"
#include "platform/mail/MailMessage.h"
#include "platform/ui/ScreenController.h"

#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class MailComposeViewController;

// How the user left the mail composer.
enum class MailComposeResult { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };

// Told once the user leaves the composer (sent, saved as a draft, cancelled, or the send failed). The
// composer stays on screen until its presenter dismisses it.
class MailComposeViewControllerDelegate {
public:
    virtual ~MailComposeViewControllerDelegate() = default;
    virtual void mailComposeControllerDidFinish(MailComposeViewController& controller,
                                                MailComposeResult result,
                                                const std::optional<Error>& error) = 0;
};

// The mail composer: To, Subject and the body (HTML shown rendered), with Send (through the device's mail
// account), Cancel and Save Draft (an .eml file in the drafts folder). The user may add a note above the
// prepared body. A message that fails to send is kept, note and all, in the outbox beside the drafts.
class MailComposeViewController final : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Composers are made by the code that shows them")
    Q_PROPERTY(QString toText READ toText NOTIFY contentChanged)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY contentChanged)
    Q_PROPERTY(QString messageBody READ messageBody NOTIFY contentChanged)
    Q_PROPERTY(bool bodyIsHtml READ isBodyHtml NOTIFY contentChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY contentChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
public:
    static std::shared_ptr<MailComposeViewController> make();

    // Whether the device has an outgoing mail account.
    static bool canSendMail();

    // Held weakly; the delegate must be a QObject as well.
    template <typename T> void setMailComposeDelegate(T* delegate) {
        setMailComposeDelegate(delegate, delegate);
    }
    void setMailComposeDelegate(MailComposeViewControllerDelegate* delegate, QObject* object);
    void setToRecipients(const QStringList& recipients);
    void setSubject(const QString& subject);
    void setMessageBody(const QString& body, bool isHtml);
    void setNote(const QString& note);

    const QStringList& toRecipients() const { return m_to; }
    QString toText() const { return m_to.join(QStringLiteral(", ")); }
    QString subject() const { return m_subject; }
    QString messageBody() const { return m_body; }
    bool isBodyHtml() const { return m_isHtml; }
    QString note() const { return m_note; }
    bool isBusy() const { return m_busy; }
    // The message as it goes out: the user's note (if any) above the prepared body, as HTML.
    MailMessage message() const;

    Q_INVOKABLE void send();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void saveDraft();
    // Escape cancels a composer the user has written nothing in; a note typed is not thrown away by a key.
    bool performEscape() override;

signals:
    void contentChanged();
    void busyChanged();

private:
    friend class ScreenController; // made through ScreenController::create
    MailComposeViewController();
    void finish(MailComposeResult result, const std::optional<Error>& error);
    // A message the server refused or could not take is not lost with the composer: it goes to the outbox.
    void keepUnsent();

    MailComposeViewControllerDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    QStringList m_to;
    QString m_subject;
    QString m_body;
    bool m_isHtml = false;
    QString m_note;
    bool m_busy = false;
    bool m_finished = false;
};

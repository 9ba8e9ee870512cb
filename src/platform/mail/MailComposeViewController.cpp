/*
 * Holds the composer's fields as QML properties and builds the outgoing MailMessage from them on
 * demand. It then carries one of send, cancel or save-draft through to a single delegate call.
 * m_busy keeps cancel, draft and escape from acting while a send is in flight. m_finished makes
 * send, escape and finish do nothing after the first result.
 */
#include "platform/mail/MailComposeViewController.h"

#include "platform/core/Services.h"
#include "platform/mail/MailDrafts.h"
#include "platform/mail/MailTransport.h"
#include "platform/ui/UiLogging.h"

namespace {
const QUrl composerScene(QStringLiteral("qrc:/qt/qml/Glyphora/Platform/Mail/MailComposer.qml"));

// Plain text as HTML: escaped, its line breaks kept.
QString htmlOfPlainText(const QString& text) {
    // Escaping comes first, so the inserted "<br>" tags stay markup; "a<b\nc" becomes
    // "a&lt;b<br>c".
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}
} // namespace

MailComposeViewController::MailComposeViewController() {
    setSceneSource(composerScene);
    setModalPresentationStyle(PresentationStyle::OverCurrentContext);
}

std::shared_ptr<MailComposeViewController> MailComposeViewController::make() {
    return ScreenController::create<MailComposeViewController>();
}

bool MailComposeViewController::canSendMail() {
    return Services::get<MailTransport>()->canSend();
}

void MailComposeViewController::setMailComposeDelegate(MailComposeViewControllerDelegate* delegate,
                                                       QObject* object) {
    m_delegate = delegate;
    m_delegateObject = object;
}

// Unlike setSubject and setNote, this and setMessageBody emit even when nothing changed.
void MailComposeViewController::setToRecipients(const QStringList& recipients) {
    m_to = recipients;
    emit contentChanged();
}

void MailComposeViewController::setSubject(const QString& subject) {
    // The equality check keeps a QML write of the same text from raising another contentChanged.
    if (subject == m_subject)
        return;
    m_subject = subject;
    emit contentChanged();
}

void MailComposeViewController::setMessageBody(const QString& body, bool isHtml) {
    m_body = body;
    m_isHtml = isHtml;
    emit contentChanged();
}

void MailComposeViewController::setNote(const QString& note) {
    if (note == m_note)
        return;
    m_note = note;
    emit contentChanged();
}

MailMessage MailComposeViewController::message() const {
    // The note is always treated as plain text; only the body may already be HTML.
    const QString body = m_isHtml ? m_body : htmlOfPlainText(m_body);
    const QString note = m_note.trimmed();
    // For example, note "Hi" and body "X" give "Hi<br><br>X". A note of blanks only is left out.
    return {m_to, m_subject,
            note.isEmpty() ? body : htmlOfPlainText(note) + QStringLiteral("<br><br>") + body};
}

void MailComposeViewController::send() {
    if (m_busy || m_finished)
        return;
    m_busy = true;
    emit busyChanged();
    // The completion holds a shared pointer, so the controller outlives its presenter's references
    // until the transport calls back.
    auto self = std::static_pointer_cast<MailComposeViewController>(sharedFromThis());
    Services::get<MailTransport>()->send(message(), [self](const std::optional<Error>& error) {
        self->m_busy = false;
        emit self->busyChanged();
        // The unsent copy is written to the outbox before the delegate hears of the failure.
        if (error)
            self->keepUnsent();
        self->finish(error ? MailComposeResult::Failed : MailComposeResult::Sent, error);
    });
}

void MailComposeViewController::cancel() {
    if (!m_busy)
        finish(MailComposeResult::Cancelled, std::nullopt);
}

bool MailComposeViewController::performEscape() {
    // A note of blanks only still counts as written, so Escape does nothing then.
    if (m_busy || m_finished || !m_note.isEmpty())
        return false;
    cancel();
    return true;
}

void MailComposeViewController::saveDraft() {
    if (m_busy)
        return;
    const Result<QString> saved =
        MailDrafts::save(message(), Services::get<MailTransport>()->senderAddress());
    // On failure the save's own error is handed to the delegate with Failed.
    finish(saved ? MailComposeResult::Saved : MailComposeResult::Failed,
           saved ? std::nullopt : std::optional(saved.error()));
}

void MailComposeViewController::keepUnsent() {
    const Result<QString> kept =
        MailDrafts::keepUnsent(message(), Services::get<MailTransport>()->senderAddress());
    // A failure here is only logged; the send failure is still reported through finish.
    if (!kept)
        qCWarning(lcUi, "A message that could not be sent could not be kept either: %s",
                  qPrintable(kept.error().localizedDescription()));
}

void MailComposeViewController::finish(MailComposeResult result, const std::optional<Error>& error) {
    if (m_finished)
        return;
    m_finished = true; // the user has left the composer; it waits for its presenter to dismiss it
    // The QPointer clears itself when the delegate's QObject is destroyed, so a delegate that has
    // gone is not called.
    if (m_delegateObject && m_delegate)
        m_delegate->mailComposeControllerDidFinish(*this, result, error);
}

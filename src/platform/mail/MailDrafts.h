#pragma once

#include "platform/core/Result.h"
#include "platform/mail/MailMessage.h"

// The app's drafts folder, and the outbox beside it for messages that could not be sent: a message kept
// in either is a standard .eml file any mail program opens.
class MailDrafts final {
public:
    MailDrafts() = delete;

    static QString folder();
    static QString outboxFolder();
    // Writes the message (From `from`, dated now) as a new file in the drafts folder; returns its path.
    static Result<QString> save(const MailMessage& message, const QString& from);
    // Writes a message that failed to send into the outbox, marked unsent; returns its path.
    static Result<QString> keepUnsent(const MailMessage& message, const QString& from);
};

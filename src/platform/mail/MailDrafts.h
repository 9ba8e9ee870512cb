#pragma once

#include "platform/core/Result.h"
#include "platform/mail/MailMessage.h"

// The app's drafts folder: a message saved there is a standard .eml file any mail program opens.
class MailDrafts final {
public:
    MailDrafts() = delete;

    static QString folder();
    // Writes the message (From `from`, dated now) as a new file; returns its path.
    static Result<QString> save(const MailMessage& message, const QString& from);
};

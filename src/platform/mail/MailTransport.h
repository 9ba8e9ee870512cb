#pragma once

#include "platform/core/Error.h"
#include "platform/mail/MailMessage.h"

#include <functional>
#include <memory>
#include <optional>

// Sends mail through the device's outgoing mail account.
class MailTransport {
public:
    // Runs on the main queue once the message went out (no error) or could not.
    using Completion = std::function<void(const std::optional<Error>& error)>;

    virtual ~MailTransport() = default;

    // Whether an outgoing account is configured.
    virtual bool canSend() const = 0;
    // The account's address: the From of what it sends.
    virtual QString senderAddress() const = 0;
    // Sends off the main thread and returns at once.
    virtual void send(const MailMessage& message, Completion completion) = 0;

    // The SMTP transport: what Services::get<MailTransport>() gives unless overridden.
    static std::shared_ptr<MailTransport> makeReal();
};

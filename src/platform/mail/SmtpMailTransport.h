#pragma once

#include "platform/mail/MailAccount.h"
#include "platform/mail/MailTransport.h"

#include <QtGlobal>

// Why a message did not go out.
enum class MailTransportError { InvalidMessage = 1, CouldNotStart = 2, NotSent = 3 };

inline QString errorDomain(MailTransportError) {
    return QStringLiteral("SmtpMailTransport");
}

// Mail over SMTP with libcurl: the configured account, TLS from the start or by STARTTLS (required,
// never plain), the server's certificate and host name verified, the password sent only inside TLS.
class SmtpMailTransport final : public MailTransport {
public:
    SmtpMailTransport() = default;
    Q_DISABLE_COPY_MOVE(SmtpMailTransport)

    bool canSend() const override;
    QString senderAddress() const override;
    void send(const MailMessage& message, Completion completion) override;

    // The whole exchange, on the calling thread.
    [[nodiscard]] static std::optional<Error> sendNow(const MailAccount& account, const MailMessage& message);
};

/*
 * Sends a MailMessage over SMTP with libcurl, using the account configured at the moment of
 * sending. send() runs the exchange on the global dispatch queue and posts its optional error back
 * to the main queue for the completion. sendNow checks the addresses and takes the password into a
 * Secret, which zeroes it on destruction. It then builds the URL, the envelope addresses and the
 * MIME payload, and runs them through one curl easy handle that requires TLS and verifies the
 * peer. readPayload feeds the composed bytes to curl through an Upload cursor.
 */
#include "platform/mail/SmtpMailTransport.h"

#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/mail/MailAddress.h"
#include "platform/system/SystemLogging.h"

#include <QFile>
#include <cstring>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {
constexpr long connectTimeoutSeconds = 20;
constexpr long transferTimeoutSeconds = 120;

Error transportError(MailTransportError code, const QString& description) {
    return Error(code, description);
}

struct Upload {
    QByteArray data;
    qsizetype offset = 0;
};

// Copies at most size*count bytes from the current offset and advances it. Returning 0 once the
// offset reaches the end tells curl the payload is over: 1000 bytes through a 640-byte buffer go
// as 640, then 360, then 0.
size_t readPayload(char* buffer, size_t size, size_t count, void* userData) {
    auto* upload = static_cast<Upload*>(userData);
    const size_t room = size * count;
    const size_t left = size_t(upload->data.size() - upload->offset);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, upload->data.constData() + upload->offset, n);
    upload->offset += qsizetype(n);
    return n;
}

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The password as this exchange holds it: overwritten before its memory goes back (it is moved in, so no
// other copy shares the bytes).
struct Secret {
    QByteArray bytes;
    ~Secret() { bytes.fill('\0'); }
};
} // namespace

std::shared_ptr<MailTransport> MailTransport::makeReal() {
    return std::make_shared<SmtpMailTransport>();
}

bool SmtpMailTransport::canSend() const {
    const Result<MailAccount> account = MailAccount::configured();
    // No account at all is a normal state; a half-configured one is worth a word to whoever set it up.
    if (!account && !account.error().is(MailAccountError::NotConfigured))
        qCWarning(lcSystem, "Mail account not usable: %s",
                  qPrintable(account.error().localizedDescription()));
    return account.ok();
}

QString SmtpMailTransport::senderAddress() const {
    const Result<MailAccount> account = MailAccount::configured();
    return account ? account.value().address : QString();
}

void SmtpMailTransport::send(const MailMessage& message, Completion completion) {
    // The message is captured by value, so the caller's object need not outlive the call. The
    // account is read on the worker, so the settings current when the task runs are the ones used.
    DispatchQueue::global().async([message, completion = std::move(completion)] {
        const Result<MailAccount> account = MailAccount::configured();
        // A missing or unusable account becomes the error itself, so the completion still runs
        // exactly once with a reason.
        const std::optional<Error> error = account ? sendNow(account.value(), message) : account.error();
        if (error)
            qCWarning(lcSystem, "Mail not sent: %s", qPrintable(error->localizedDescription()));
        // The completion always runs on the main queue; nullopt means the message was accepted.
        DispatchQueue::main().async([completion, error] {
            if (completion)
                completion(error);
        });
    });
}

std::optional<Error> SmtpMailTransport::sendNow(const MailAccount& account, const MailMessage& message) {
    if (message.toRecipients.isEmpty())
        return transportError(MailTransportError::InvalidMessage,
                              QStringLiteral("The message has no recipient."));
    for (const QString& recipient : message.toRecipients)
        if (!MailAddress::isValid(recipient))
            return transportError(MailTransportError::InvalidMessage,
                                  QStringLiteral("%1 is not a mail address.").arg(recipient));
    if (!MailAddress::isValid(account.address))
        return transportError(MailTransportError::InvalidMessage,
                              QStringLiteral("The account has no valid sender address."));

    Result<QByteArray> password = account.password();
    if (!password)
        return password.error();
    const Secret secret{std::move(password.value())};

    // call_once makes the global init run a single time even when several sends start together on
    // worker threads.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    const std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl)
        return transportError(MailTransportError::CouldNotStart,
                              QStringLiteral("The mail transport could not start."));

    const QByteArray scheme = account.security == MailAccount::Security::Tls ? "smtps" : "smtp";
    const QByteArray url =
        scheme + "://" + account.server.toLatin1() + ":" + QByteArray::number(account.port);
    // Angle brackets make the envelope path form that MAIL FROM and RCPT TO expect.
    const QByteArray from = "<" + account.address.toLatin1() + ">";
    std::unique_ptr<curl_slist, ListCleanup> recipients;
    for (const QString& recipient : message.toRecipients) {
        // curl_slist_append returns the list head, or null on failure with the old list left
        // intact and still owned by recipients, so it is freed on return.
        curl_slist* list =
            curl_slist_append(recipients.get(), ("<" + recipient.toLatin1() + ">").constData());
        if (!list)
            return transportError(MailTransportError::CouldNotStart,
                                  QStringLiteral("The mail transport could not start."));
        (void)recipients.release();
        recipients.reset(list);
    }
    const QByteArray userName = account.userName.toUtf8();
    const QByteArray caCertificates = QFile::encodeName(account.caCertificates);
    // Composed once, with the local time as the message date; readPayload streams it from offset
    // 0.
    Upload upload{MimeMessage::compose(message, account.address, Clock::now().toLocalTime()), 0};
    // Zeroed so that an empty first byte means curl wrote no detail; this is checked after the
    // transfer.
    char errorText[CURL_ERROR_SIZE] = {};

    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    // Only smtp and smtps are allowed, so the handle cannot speak any other protocol.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // STARTTLS must succeed: the server never sees the password or the message in the clear.
    curl_easy_setopt(handle, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Left unset when empty, so curl uses its default CA store.
    if (!caCertificates.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caCertificates.constData());
    curl_easy_setopt(handle, CURLOPT_USERNAME, userName.constData());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, secret.bytes.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, readPayload);
    curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    // NOSIGNAL keeps curl from using signals for timeouts, which matters on worker threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Allows 20 s to connect and 120 s for the whole exchange.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, transferTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OK)
        return std::nullopt;
    // curl's own detailed message is preferred, with the generic text for the code as the
    // fallback.
    const QString detail =
        errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(code));
    return transportError(MailTransportError::NotSent,
                          QStringLiteral("The message could not be sent: %1").arg(detail));
}

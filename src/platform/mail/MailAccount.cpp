/*
 * Builds the outgoing mail account from the preferences file, read through WrittenSettings, and
 * checks every value before use. configured() rejects control characters first, then a missing
 * server or user name, a host that is not a plain name, an unknown security mode, a bad port and a
 * bad sender address. Last, it asks password() for the secret, so a returned account is known to
 * have one. The password comes from the environment variable or from a file that readPrivateFile
 * accepts only when it is private.
 */
#include "platform/mail/MailAccount.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/core/WrittenSettings.h"
#include "platform/mail/MailAddress.h"

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The largest password file accepted, in bytes.
constexpr qint64 longestPasswordFile = 4096;

Error accountError(MailAccountError code, const QString& description) {
    return Error(code, description);
}

// Reads the file only when it is a regular file of this user that nobody else may read or write. It is
// opened without waiting and without following a final link, and its kind is checked on what was opened:
// opening a named pipe for reading would otherwise wait (on the main thread) until something writes to it.
Result<QByteArray> readPrivateFile(const QString& path) {
    // With O_NOFOLLOW a final symbolic link makes the open fail, and that is reported as an
    // unreadable file.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return accountError(MailAccountError::PasswordFileUnreadable,
                            QStringLiteral("The password file %1 cannot be read.").arg(path));
    struct stat status {};
    QByteArray contents;
    // The mask 077 takes the group and other permission bits, so mode 600 or 400 passes and 640
    // does not. A failed fstat also makes the file unusable.
    const bool usable = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                        status.st_uid == ::geteuid() && (status.st_mode & 077) == 0 &&
                        status.st_size <= longestPasswordFile;
    if (usable) {
        // The buffer is sized from fstat. The loop retries on EINTR and stops at end of file or on
        // error, and the truncate keeps only the bytes read if the file came up short.
        contents.resize(qsizetype(status.st_size));
        qsizetype read = 0;
        while (read < contents.size()) {
            const ssize_t n = ::read(fd, contents.data() + read, size_t(contents.size() - read));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            read += n;
        }
        contents.truncate(read);
    }
    ::close(fd);
    // A file that is not regular, has another owner, can be read by others or is too large gets
    // this single error.
    if (!usable)
        return accountError(MailAccountError::PasswordFileNotPrivate,
                            QStringLiteral("The password file %1 is not used: it must be a file of "
                                           "this user that only its owner can read (mode 600).")
                                .arg(path));
    // The first line is the password; a final line break is no part of it.
    const qsizetype end = contents.indexOf('\n');
    // For example, "secret\r\nold" gives "secret", while "secret" with no line break is kept
    // whole.
    if (end >= 0)
        contents.truncate(end > 0 && contents.at(end - 1) == '\r' ? end - 1 : end);
    return contents;
}
} // namespace

Result<MailAccount> MailAccount::configured() {
    // An absent key reads as a null text, which holds no control character, so missing optional
    // keys pass this loop.
    const WrittenSettings settings(ApplicationDirectories::preferencesFile());
    // Every value is taken whole: a line break or another control character anywhere refuses it.
    for (const QString& key :
         {serverKey, portKey, securityKey, userNameKey, addressKey, passwordFileKey, caCertificatesKey})
        if (WrittenSettings::hasControlCharacter(settings.value(key)))
            return accountError(
                MailAccountError::InvalidSetting,
                QStringLiteral("%1 holds a line break or another control character.").arg(key));
    MailAccount account;
    // Server, user name, address, security and port are trimmed; the two file paths are taken
    // exactly as written.
    account.server = settings.value(serverKey).trimmed();
    account.userName = settings.value(userNameKey).trimmed();
    account.address = settings.value(addressKey).trimmed();
    account.passwordFile = settings.value(passwordFileKey);
    account.caCertificates = settings.value(caCertificatesKey);
    const QString security = settings.value(securityKey).trimmed().toUpper();
    bool portIsNumber = false;
    // For example, "587" gives 587, while an empty or non-numeric text leaves portIsNumber false.
    account.port = settings.value(portKey).trimmed().toInt(&portIsNumber);

    // Checked before the other rules, so a file with no Mail section reports NotConfigured rather
    // than a bad security mode.
    if (account.server.isEmpty() || account.userName.isEmpty())
        return accountError(MailAccountError::NotConfigured,
                            QStringLiteral("No mail account is configured."));
    // A host name only: anything that would bend the server's address is refused.
    static const QRegularExpression host(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])")));
    // The pattern accepts letters, digits, dots and hyphens, or a bracketed address literal of hex
    // digits, colons and dots.
    if (!host.match(account.server).hasMatch())
        return accountError(MailAccountError::InvalidSetting,
                            QStringLiteral("%1 is not a host name.").arg(serverKey));
    // The text was upper-cased, so "starttls" is accepted; an empty value is refused.
    if (security == QLatin1String("STARTTLS"))
        account.security = Security::StartTls;
    else if (security == QLatin1String("TLS"))
        account.security = Security::Tls;
    else
        return accountError(MailAccountError::InvalidSetting,
                            QStringLiteral("%1 must be STARTTLS or TLS.").arg(securityKey));
    if (!portIsNumber || account.port < 1 || account.port > 65535)
        return accountError(MailAccountError::InvalidSetting,
                            QStringLiteral("%1 must be a port number.").arg(portKey));
    // An account whose user name is not an address therefore needs Mail/Address set.
    if (account.address.isEmpty())
        account.address = account.userName;
    if (!MailAddress::isValid(account.address))
        return accountError(MailAccountError::InvalidSetting,
                            QStringLiteral("The account has no valid sender address (%1 or %2).")
                                .arg(addressKey, userNameKey));
    // The password error is passed on as it is: unreadable, not private, or none.
    if (const Result<QByteArray> secret = account.password(); !secret)
        return secret.error();
    return account;
}

Result<QByteArray> MailAccount::password() const {
    const QByteArray fromEnvironment = qgetenv(passwordVariable);
    // An empty variable counts as unset and falls through to the file.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (passwordFile.isEmpty())
        return accountError(MailAccountError::NoPassword,
                            QStringLiteral("The mail account has no password (%1 or %2).")
                                .arg(QLatin1String(passwordVariable), passwordFileKey));
    Result<QByteArray> fromFile = readPrivateFile(passwordFile);
    // For example, a file whose first line is empty, such as "\nrest", gives no password.
    if (fromFile && fromFile.value().isEmpty())
        return accountError(MailAccountError::NoPassword,
                            QStringLiteral("The password file %1 is empty.").arg(passwordFile));
    return fromFile;
}

/*
 * Writes messages as .eml files into the drafts folder or the outbox under the application root,
 * creating the folder first. Each file is named by its kind and the current local time, with a
 * counter added on a clash. The same moment becomes the message's Date header, and the outbox copy
 * gets an extra header line first.
 */
#include "platform/mail/MailDrafts.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/core/Clock.h"
#include "platform/core/FileManager.h"

#include <QDir>
#include <QFileInfo>

namespace {
Result<QString> writeInto(const QString& folder, const QString& name, const QByteArray& headers,
                          const MailMessage& message, const QString& from) {
    // A failure to create the folder is returned before any file is written.
    if (const std::optional<Error> error = FileManager::createDirectory(folder, true))
        return *error;
    // The one local time serves both the file name and the Date header, so the two agree.
    const QDateTime now = Clock::now().toLocalTime();
    const QString stem = folder + QLatin1Char('/') + name + QLatin1Char(' ') +
                         now.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    // Two messages in one second each keep their own file.
    QString path = stem + QStringLiteral(".eml");
    // For example, if "Draft <time>.eml" exists, the next file is "Draft <time> 2.eml", then "
    // 3.eml", and so on.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral(" %1.eml").arg(n);
    // The extra headers go before the composed text, so they become the first header lines of the
    // file.
    if (const std::optional<Error> error =
            FileManager::createFile(path, headers + MimeMessage::compose(message, from, now)))
        return *error;
    return path;
}
} // namespace

QString MailDrafts::folder() {
    return ApplicationDirectories::root() + QStringLiteral("/Library/Mail/Drafts");
}

QString MailDrafts::outboxFolder() {
    return ApplicationDirectories::root() + QStringLiteral("/Library/Mail/Outbox");
}

Result<QString> MailDrafts::save(const MailMessage& message, const QString& from) {
    // Drafts carry no extra headers.
    return writeInto(folder(), QStringLiteral("Draft"), {}, message, from);
}

Result<QString> MailDrafts::keepUnsent(const MailMessage& message, const QString& from) {
    // Mail programs open a message marked this way as one still to send.
    return writeInto(outboxFolder(), QStringLiteral("Unsent"), "X-Unsent: 1\r\n", message, from);
}

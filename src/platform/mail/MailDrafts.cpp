#include "platform/mail/MailDrafts.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/core/Clock.h"
#include "platform/core/FileManager.h"

#include <QDir>
#include <QFileInfo>

QString MailDrafts::folder() {
    return ApplicationDirectories::root() + QStringLiteral("/Library/Mail/Drafts");
}

Result<QString> MailDrafts::save(const MailMessage& message, const QString& from) {
    if (const std::optional<Error> error = FileManager::createDirectory(folder(), true))
        return *error;
    const QDateTime now = Clock::now().toLocalTime();
    const QString stem =
        folder() + QStringLiteral("/Draft ") + now.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    // Two drafts in one second each keep their own file.
    QString path = stem + QStringLiteral(".eml");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral(" %1.eml").arg(n);
    if (const std::optional<Error> error =
            FileManager::createFile(path, MimeMessage::compose(message, from, now)))
        return *error;
    return path;
}

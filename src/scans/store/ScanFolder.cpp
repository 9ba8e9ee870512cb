#include "scans/store/ScanFolder.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/core/FileError.h"
#include "platform/core/FileManager.h"

#include <QFileInfo>

QString ScanFolder::archivePath() {
    return ApplicationDirectories::documentsDirectory() + QLatin1Char('/') + archiveFolderName;
}

QString ScanFolder::newFolderPath(const QString& stamp) {
    return archivePath() + QLatin1Char('/') + folderNamePrefix + stamp;
}

std::optional<QString> ScanFolder::path(const std::optional<QString>& fileImage) {
    if (!fileImage)
        return std::nullopt;
    const QString name = fileImage->section(QLatin1Char('/'), -1);
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
        name.contains(QChar(0)))
        return std::nullopt;
    return archivePath() + QLatin1Char('/') + name;
}

Result<QString> ScanFolder::removablePath(const std::optional<QString>& fileImage) {
    const std::optional<QString> folder = path(fileImage);
    if (!folder)
        return Error(FileError::NoSuchFile, QStringLiteral("The scan record names no folder."),
                     {{QStringLiteral("fileImage"), fileImage.value_or(QString())}});
    // The documents directory may be a link of the user's (to another disk, say); the archive in it is made
    // by the app as a real folder, so a link in its place leads somewhere that is not the archive.
    const QString documents = QFileInfo(ApplicationDirectories::documentsDirectory()).canonicalFilePath();
    const QFileInfo archive(documents + QLatin1Char('/') + archiveFolderName);
    if (documents.isEmpty() || archive.isSymLink() || !archive.isDir())
        return Error(FileError::WriteNoPermission,
                     QStringLiteral("The scan archive is not a real folder, so nothing is removed from it."),
                     {{QStringLiteral("NSFilePath"), *folder}});
    return archive.filePath() + QLatin1Char('/') + QFileInfo(*folder).fileName();
}

Result<QStringList> ScanFolder::contents(const std::optional<QString>& fileImage) {
    const std::optional<QString> folder = path(fileImage);
    if (!folder)
        return Error(FileError::ReadNoSuchFile, QStringLiteral("The scan record names no folder."),
                     {{QStringLiteral("fileImage"), fileImage.value_or(QString())}});
    // A link in the archive could lead anywhere (to "/", to an empty folder elsewhere that would have the
    // record pruned): the scan's folder is only ever a real folder inside the archive.
    if (QFileInfo(*folder).isSymLink())
        return Error(FileError::ReadNoPermission,
                     QStringLiteral("The scan\u2019s folder is a link, which is not followed."),
                     {{QStringLiteral("NSFilePath"), *folder}});
    return FileManager::contentsOfDirectory(*folder);
}

/*
 * Wraps Qt file classes and, for bounded reads, raw POSIX calls, turning each failure into an
 * Error in the platform domain whose code comes from FileError and whose only detail is the path
 * under NSFilePath. Operations that only succeed or fail return an optional Error, empty on
 * success; those that produce data return a Result. The URL helpers give the printed form of the
 * paths contentsOfDirectory returns.
 */
#include "platform/core/FileManager.h"

#include "platform/core/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The path is passed through exactly as the caller gave it, not cleaned or made absolute.
Error fileError(FileError code, const QString& description, const QString& path) {
    return Error(code, description, {{QStringLiteral("NSFilePath"), path}});
}

Error noSuchFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return fileError(FileError::NoSuchFile,
                     QStringLiteral("The file \u201c%1\u201d doesn\u2019t exist.").arg(name), path);
}
} // namespace

bool FileManager::fileExists(const QString& path) {
    return QFileInfo::exists(path);
}

std::optional<Error> FileManager::createDirectory(const QString& path, bool withIntermediateDirectories) {
    QFileInfo info(path);
    // An existing folder counts as done when intermediate folders are asked for, and as
    // WriteFileExists when they are not.
    if (info.isDir())
        return withIntermediateDirectories
                   ? std::nullopt
                   : std::optional(fileError(FileError::WriteFileExists,
                                             QStringLiteral("The folder already exists."), path));
    // Any failure to make the folder, whatever its cause, is reported under the same permission
    // code and text.
    const bool made = withIntermediateDirectories ? QDir().mkpath(path) : QDir().mkdir(path);
    if (!made)
        return fileError(FileError::WriteNoPermission,
                         QStringLiteral("You don\u2019t have permission to save the file \u201c%1\u201d.")
                             .arg(info.fileName()),
                         path);
    return std::nullopt;
}

std::optional<Error> FileManager::createFile(const QString& path, const QByteArray& contents) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit renames it into place; a failed open, a
    // short write or a failed commit reports the file's own error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit())
        return fileError(FileError::WriteFailed,
                         QStringLiteral("The file \u201c%1\u201d couldn\u2019t be saved: %2")
                             .arg(QFileInfo(path).fileName(), file.errorString()),
                         path);
    return std::nullopt;
}

Result<QStringList> FileManager::contentsOfDirectory(const QString& path) {
    QFileInfo info(path);
    // A missing folder and a path that is not a readable folder get different codes:
    // ReadNoSuchFile and ReadNoPermission.
    if (!info.exists())
        return fileError(FileError::ReadNoSuchFile,
                         QStringLiteral("The folder \u201c%1\u201d doesn\u2019t exist.").arg(info.fileName()),
                         path);
    if (!info.isDir() || !info.isReadable())
        return fileError(
            FileError::ReadNoPermission,
            QStringLiteral("The file \u201c%1\u201d couldn\u2019t be opened.").arg(info.fileName()), path);
    QDir dir(path);
    // NoDotAndDotDot drops the . and .. entries, Hidden and System add dotfiles and special
    // entries, and QDir::Name sorts the result by name.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QStringList paths;
    paths.reserve(entries.size());
    for (const QFileInfo& entry : entries)
        paths << entry.absoluteFilePath();
    return paths;
}

std::optional<Error> FileManager::removeItem(const QString& path) {
    QFileInfo info(path);
    // A dangling symbolic link does not exist by QFileInfo's measure, since its target is missing,
    // yet it can still be removed, so it is not reported as missing.
    if (!info.exists() && !info.isSymLink())
        return noSuchFile(path);
    // A link to a folder is removed as a link with QFile::remove and never followed into the
    // folder it points to.
    const bool removed =
        (info.isDir() && !info.isSymLink()) ? QDir(path).removeRecursively() : QFile::remove(path);
    if (!removed)
        return fileError(FileError::WriteNoPermission,
                         QStringLiteral("\u201c%1\u201d couldn\u2019t be removed because you don\u2019t have "
                                        "permission to access it.")
                             .arg(info.fileName()),
                         path);
    return std::nullopt;
}

Result<QByteArray> FileManager::contentsOfRegularFile(const QString& path, qint64 maxBytes, Links links) {
    const QString name = QFileInfo(path).fileName();
    const auto unreadable = [&](const QString& why) {
        return fileError(FileError::ReadFailed,
                         QStringLiteral("The file \u201c%1\u201d couldn\u2019t be read: %2").arg(name, why),
                         path);
    };
    // Non-blocking, so that opening a pipe returns at once instead of waiting for a writer.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    // QFile::encodeName gives the path in the file system's encoding for the raw open call.
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        // A missing file reports NoSuchFile, as removeItem does. With Links::Refuse, O_NOFOLLOW
        // makes a final link fail with ELOOP, which reads "it is a link".
        if (errno == ENOENT)
            return noSuchFile(path);
        return unreadable(errno == ELOOP ? QStringLiteral("it is a link")
                                         : QString::fromLocal8Bit(strerror(errno)));
    }
    // From here on the descriptor is closed on every return, success or failure.
    const auto closer = qScopeGuard([fd] { ::close(fd); });
    struct stat status {};
    // fstat on the opened descriptor describes the very file that will be read, not whatever the
    // path names by then.
    if (::fstat(fd, &status) != 0)
        return unreadable(QString::fromLocal8Bit(strerror(errno)));
    if (!S_ISREG(status.st_mode))
        return unreadable(QStringLiteral("it is not a regular file"));
    // With maxBytes 1000, a 1001-byte file is refused before any read, and exactly 1000 bytes
    // passes.
    if (status.st_size > maxBytes)
        return unreadable(QStringLiteral("it is larger than %1 bytes").arg(maxBytes));
    // The buffer is sized once from the checked size and never grows, so the loop cannot read past
    // it.
    QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        // A read interrupted by a signal is simply retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return unreadable(QString::fromLocal8Bit(strerror(errno)));
        if (got == 0) // cut short meanwhile: what is there is all there is
            break;
        done += got;
    }
    // If the file shrank, only the bytes actually read are returned.
    bytes.truncate(done);
    return bytes;
}

QString FileManager::fileUrlText(const QString& path) {
    QString localPath = QDir::cleanPath(path);
    if (QFileInfo(localPath).isDir() && !localPath.endsWith(QLatin1Char('/')))
        localPath += QLatin1Char('/');
    return QUrl::fromLocalFile(localPath).toString(QUrl::FullyEncoded);
}

QString FileManager::listingText(const QStringList& paths) {
    QStringList urls;
    urls.reserve(paths.size());
    for (const QString& path : paths)
        urls << fileUrlText(path);
    // An empty list prints as [].
    return QStringLiteral("[") + urls.join(QStringLiteral(", ")) + QStringLiteral("]");
}

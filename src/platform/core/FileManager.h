#pragma once

#include "platform/core/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// File-system operations with the app's error reporting: folders, listings, atomic files, removal.
class FileManager final {
public:
    static bool fileExists(const QString& path);
    [[nodiscard]] static std::optional<Error> createDirectory(const QString& path,
                                                              bool withIntermediateDirectories);
    // Written to a temporary file and renamed into place, so a crash never leaves half an image.
    [[nodiscard]] static std::optional<Error> createFile(const QString& path, const QByteArray& contents);
    // Absolute paths of every entry (hidden ones included), in name order; fails when the folder is
    // missing or cannot be read.
    static Result<QStringList> contentsOfDirectory(const QString& path);
    // Removes a file, or a folder with everything in it.
    [[nodiscard]] static std::optional<Error> removeItem(const QString& path);

    enum class Links { Follow, Refuse };
    // The bytes of a regular file of at most `maxBytes`. Anything else is refused without blocking or
    // reading: a pipe, a device, a folder, a larger file, or (with Links::Refuse) a symbolic link. Never
    // reads past the size it checked, so a file growing meanwhile cannot make it read on.
    static Result<QByteArray> contentsOfRegularFile(const QString& path, qint64 maxBytes,
                                                    Links links = Links::Follow);

    // A path as a file URL's text ("file:///..."); folders end in "/".
    static QString fileUrlText(const QString& path);
    // A listing in its printed form: the entries' file URLs between brackets, separated by ", ".
    static QString listingText(const QStringList& paths);
};

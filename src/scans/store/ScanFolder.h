#pragma once

#include "platform/core/Result.h"

#include <QString>
#include <QStringList>
#include <optional>

// Where saved scans live on disk: one folder per scan, "DS" and the save stamp, under "Pixel_ARCHIVE" in
// the documents directory, and the rule that finds a record's folder again in the current installation.
struct ScanFolder final {
    static inline const QString archiveFolderName = QStringLiteral("Pixel_ARCHIVE");
    static inline const QString folderNamePrefix = QStringLiteral("DS");

    // The archive folder in the current documents directory.
    static QString archivePath();
    // The folder path a new scan saved at `stamp` gets, as stored in its record's fileImage.
    static QString newFolderPath(const QString& stamp);

    // A record's folder: the last path component of `fileImage` under the current archive folder, whatever
    // folder the path named when it was saved. No folder when fileImage is absent or empty, or its last
    // component is empty, "." or "..": the result is always a folder inside the archive, never the archive
    // itself or anything above it.
    static std::optional<QString> path(const std::optional<QString>& fileImage);

    // A record's folder as it may be removed: the same folder with every link above the archive resolved
    // (a documents directory that is a link is followed), in an archive folder that is a real folder and not
    // a link itself. Fails when the record names no folder or the archive is a link or missing, so that a
    // removal never reaches a folder outside the real archive.
    static Result<QString> removablePath(const std::optional<QString>& fileImage);

    // The entries of a record's folder (absolute paths, in name order); fails when the folder is missing,
    // cannot be read, is a symbolic link, or the record names no folder.
    static Result<QStringList> contents(const std::optional<QString>& fileImage);
};

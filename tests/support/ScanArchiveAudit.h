#pragma once

#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// What a scan archive and its store hold after a crash, as the next launch finds them: whether the store
// opens, which scans have a whole picture, and what was left lying about.
struct ScanArchiveAudit final {
    std::optional<QString> storeError; // the store did not open
    int records = 0;
    QStringList recordsWithoutWholeImage; // folder names of records whose folder lacks a decodable picture
    QSet<QString> recordFolders;          // folder names of every record
    int foldersWithoutRecord = 0;         // left by a crash between the folder and the record
    QStringList strayFiles; // anything but one picture in a scan folder, or leftovers of the store

    // Audits the app home that ApplicationDirectories points at now; `pictureSize` is what every picture
    // must decode to.
    static ScanArchiveAudit ofCurrentHome(QSize pictureSize);
};

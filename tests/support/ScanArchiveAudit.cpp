/*
 * Audits the current app home after a crash. It opens the HistoryData store, fetches every
 * TextModel record and checks that each record's folder holds a picture that decodes to
 * `pictureSize`. It then walks the scan archive for folders that no record names and for files
 * other than one leading .png. Last, it lists the support folder for files other than the store.
 */
#include "ScanArchiveAudit.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/media/Image.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/PersistentContainer.h"
#include "scans/store/ScanFolder.h"
#include "scans/store/ScanStore.h"

#include <QDir>
#include <QFileInfo>

ScanArchiveAudit ScanArchiveAudit::ofCurrentHome(QSize pictureSize) {
    ScanArchiveAudit audit;
    PersistentContainer container(QStringLiteral("HistoryData"));
    container.loadPersistentStores([&](const PersistentStoreDescription&, const std::optional<Error>& error) {
        if (error)
            audit.storeError = error->fullDescription();
    });
    const Result<ManagedObjectList> records = container.viewContext().fetch(TextModel::entityName);
    if (!audit.storeError && !records)
        audit.storeError = records.error().fullDescription();
    if (records) {
        for (const auto& record : records.value()) {
            ++audit.records;
            const std::optional<QString> fileImage = recordText(*record, TextModel::fileImage);
            // The folder name is the part after the last slash: "a/b/c" gives "c". A record with
            // no path gets an empty name.
            const QString name = fileImage.value_or(QString()).section(QLatin1Char('/'), -1);
            audit.recordFolders.insert(name);
            const Result<QStringList> listing = ScanFolder::contents(fileImage);
            // The record counts as whole only if its listing succeeded, is non-empty, and the
            // first entry decodes to exactly `pictureSize`.
            const bool whole = listing && !listing.value().isEmpty() &&
                               Image::fromFile(listing.value().first())->size() == pictureSize;
            if (!whole)
                audit.recordsWithoutWholeImage << name;
        }
    }

    const QDir archive(ScanFolder::archivePath());
    for (const QString& folder : archive.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // Any archive entry, hidden ones included, that matches no record's folder name counts
        // once.
        if (!audit.recordFolders.contains(folder))
            ++audit.foldersWithoutRecord;
        const QStringList files =
            QDir(archive.filePath(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Only index 0 may stay, and only if it ends in .png. With "a.png" and "b.tmp", "b.tmp" is
        // stray. With "a.jpg" alone, "a.jpg" is stray.
        for (qsizetype i = 0; i < files.size(); ++i)
            if (i > 0 || !files.at(i).endsWith(QStringLiteral(".png")))
                audit.strayFiles << folder + QLatin1Char('/') + files.at(i);
    }
    // Beside the store only the store itself and the copy kept before its last recovery may stay.
    const QDir support(ApplicationDirectories::applicationSupportDirectory());
    // Only files are listed here, so subfolders of the support directory are never reported.
    for (const QString& file : support.entryList(QDir::Files | QDir::Hidden))
        if (file != QStringLiteral("HistoryData.sqlite"))
            audit.strayFiles << file;
    return audit;
}

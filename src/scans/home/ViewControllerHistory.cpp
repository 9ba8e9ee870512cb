#include "scans/home/ViewController.h"

#include "app/AppDelegate.h"
#include "platform/core/Console.h"
#include "platform/core/FileManager.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/PersistentContainer.h"
#include "platform/ui/TableView.h"
#include "scans/store/ScanFolder.h"
#include "scans/store/ScanStore.h"

namespace {
ManagedObjectList reversed(const ManagedObjectList& records) {
    return ManagedObjectList(records.crbegin(), records.crend());
}

// The folder a record's line names: its re-rooted folder, or, for a record that names none, the archive
// joined with whatever its path ends in (that place is never listed).
QString folderForConsole(const std::optional<QString>& fileImage) {
    if (const std::optional<QString> folder = ScanFolder::path(fileImage))
        return *folder;
    return ScanFolder::archivePath() + QLatin1Char('/') +
           fileImage.value_or(QString()).section(QLatin1Char('/'), -1);
}
} // namespace

void ViewController::fetchHistory() {
    m_textData.clear();
    AppDelegate* appDelegate = AppDelegate::current();
    if (!appDelegate)
        return;
    ManagedObjectContext& context = appDelegate->persistentContainer().viewContext();
    // One request (all records of the entity, the store's order) serves every fetch of this read.
    const QString request = TextModel::entityName;
    const Result<ManagedObjectList> fetched = context.fetch(request);
    if (!fetched) {
        Console::line(QStringLiteral("Could not fetch. ") + fetched.error().fullDescription() +
                      QStringLiteral(", ") + fetched.error().userInfoDescription());
    } else {
        const ManagedObjectList records = fetched.value();
        for (auto record = records.crbegin(); record != records.crend(); ++record) {
            const std::optional<QString> fileImage = recordText(**record, TextModel::fileImage);
            Console::line(QStringLiteral("DirectoryURL") +
                          FileManager::fileUrlText(folderForConsole(fileImage)));
            if (const Result<QStringList> listing = ScanFolder::contents(fileImage)) {
                const QString listingText = FileManager::listingText(listing.value());
                Console::line(listingText);
                Console::line(QStringLiteral("imageFilesss: ") + listingText);
                if (listing.value().isEmpty()) {
                    // The scan has lost its picture: its record goes; the empty folder stays on disk.
                    ManagedObjectContext& owner = AppDelegate::current()->persistentContainer().viewContext();
                    owner.deleteObject(*record);
                    if (owner.save())
                        continue;
                }
            }
            if (const Result<ManagedObjectList> refreshed = context.fetch(request)) {
                m_textData = reversed(refreshed.value());
                reloadTable();
            }
        }
        reloadTable();
    }
    if (m_textData.isEmpty()) {
        setEmptyState();
        if (m_tblView)
            m_tblView->reloadData();
    }
}

/*
 * Stores, changes and removes scan records through the application delegate's view context, and
 * removes scan folders from disk. saveTextRecord and updateTextRecords write values and save,
 * logging any failure and returning whether the store took it. removeScanFolder removes a folder
 * only when ScanFolder::removablePath resolves it inside the real archive and sharedFolder finds
 * no other record re-rooted onto it; each removal attempt ends in one console line. recordText
 * reads an attribute only when it holds text.
 */
#include "scans/store/ScanStore.h"

#include "app/AppDelegate.h"
#include "platform/core/Console.h"
#include "platform/core/FileError.h"
#include "platform/core/FileManager.h"
#include "platform/store/ManagedObject.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/PersistentContainer.h"
#include "platform/store/StoreError.h"
#include "scans/store/ScanFolder.h"

namespace {
ManagedObjectContext* viewContext() {
    AppDelegate* delegate = AppDelegate::current();
    // Null when there is no current AppDelegate; every operation that needs the context checks for
    // this.
    return delegate ? &delegate->persistentContainer().viewContext() : nullptr;
}

// Every record failure raised here has the StoreError::Unusable code.
Error recordError(const QString& description) {
    return Error(StoreError::Unusable, description);
}

// Prints one console line per removal attempt, whether it failed or worked.
void reportRemoval(const std::optional<Error>& failure) {
    if (failure)
        Console::line(QStringLiteral("------Error ") + failure->debugDescription());
    else
        Console::line(QStringLiteral("Local path removed successfully"));
}

// Why `folder` must stay: another record of the view context is re-rooted onto it, or the records cannot be
// read to tell.
std::optional<Error> sharedFolder(const std::optional<QString>& fileImage, const QString& folder) {
    // Every reason to keep the folder becomes a WriteNoPermission error that names the folder.
    const auto keep = [&](const QString& why) {
        return Error(FileError::WriteNoPermission, why, {{QStringLiteral("NSFilePath"), folder}});
    };
    ManagedObjectContext* context = viewContext();
    // A missing context is treated as records that cannot be read, so the folder is kept.
    const Result<ManagedObjectList> records =
        context ? context->fetch(TextModel::entityName) : Result<ManagedObjectList>(recordError({}));
    if (!records)
        return keep(QStringLiteral("The scan records cannot be read, so the folder is kept in case "
                                   "another scan uses it."));
    // Paths are compared after re-rooting, not as stored: records holding "/old/Pixel_ARCHIVE/DS1"
    // and "/new/Pixel_ARCHIVE/DS1" both map to the archive's "DS1" and count as the same folder.
    const std::optional<QString> own = ScanFolder::path(fileImage);
    for (const std::shared_ptr<ManagedObject>& record : records.value())
        if (ScanFolder::path(recordText(*record, TextModel::fileImage)) == own)
            return keep(QStringLiteral("The folder is kept: it is the folder of another scan too."));
    return std::nullopt;
}
} // namespace

bool saveTextRecord(const QString& fileImage, const QString& headOne, const QString& headTwo,
                    const QString& textString, const QString& fileDate) {
    ManagedObjectContext* context = viewContext();
    if (!context)
        return false;
    std::optional<Error> failure;
    // A null record means the entity is missing from the model.
    if (const std::shared_ptr<ManagedObject> record = context->insertNewObject(TextModel::entityName)) {
        record->setValue(TextModel::fileImage, fileImage);
        record->setValue(TextModel::headOne, headOne);
        record->setValue(TextModel::headTwo, headTwo);
        record->setValue(TextModel::textString, textString);
        record->setValue(TextModel::fileDate, fileDate);
        failure = context->save();
        // The unsaved record is withdrawn so that a later save cannot write it.
        if (failure)
            context->deleteObject(record);
    } else {
        failure = recordError(
            QStringLiteral("The object model has no entity \u201c%1\u201d.").arg(TextModel::entityName));
    }
    if (failure)
        Console::line(QStringLiteral("Could not save. ") + failure->fullDescription() + QStringLiteral(", ") +
                      failure->userInfoDescription());
    return !failure;
}

bool updateTextRecords(const std::shared_ptr<ManagedObject>& record, const QString& headOne,
                       const QString& textString, const QString& fileDate) {
    ManagedObjectContext* context = viewContext();
    if (!context)
        return false;
    std::optional<Error> failure;
    // A record that was deleted meanwhile (or never came from this context) cannot be updated; saying
    // "Updated 1 objects" for it would report a lost edit as saved.
    if (record && context->contains(*record) && !record->isDeleted()) {
        record->setValue(TextModel::headOne, headOne);
        record->setValue(TextModel::textString, textString);
        record->setValue(TextModel::fileDate, fileDate);
        failure = context->save();
    } else {
        failure = recordError(QStringLiteral("The record to update is no longer in the store."));
    }
    if (failure)
        Console::line(QStringLiteral("Updating Core Data Failed: ") + failure->fullDescription());
    else
        Console::line(QStringLiteral("Updated %1 objects successfully in CoreData").arg(1));
    return !failure;
}

void removeLocalPath(const std::optional<QString>& path) {
    std::optional<Error> failure;
    // A missing or empty path removes nothing and is logged as a NoSuchFile error.
    if (path && !path->isEmpty())
        failure = FileManager::removeItem(*path);
    else
        failure = Error(FileError::NoSuchFile, QStringLiteral("There is no path to remove."),
                        {{QStringLiteral("NSFilePath"), path.value_or(QString())}});
    reportRemoval(failure);
}

void removeScanFolder(const std::optional<QString>& fileImage) {
    // The checks run in order: the real-archive path, then sharing, then removal. The first
    // failure is logged and stops the rest.
    const Result<QString> folder = ScanFolder::removablePath(fileImage);
    if (!folder) {
        reportRemoval(folder.error());
        return;
    }
    if (const std::optional<Error> shared = sharedFolder(fileImage, folder.value())) {
        reportRemoval(shared);
        return;
    }
    // The path removed is the resolved one from removablePath, not the one from ScanFolder::path.
    removeLocalPath(folder.value());
}

std::optional<QString> recordText(const ManagedObject& record, const QString& key) {
    const QVariant value = record.value(key);
    // Only a string value counts: an empty value or a number, for example, gives nullopt rather
    // than text.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

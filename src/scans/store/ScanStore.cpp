#include "scans/store/ScanStore.h"

#include "app/AppDelegate.h"
#include "platform/core/Console.h"
#include "platform/core/FileError.h"
#include "platform/core/FileManager.h"
#include "platform/store/ManagedObject.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/PersistentContainer.h"
#include "platform/store/StoreError.h"

namespace {
ManagedObjectContext* viewContext() {
    AppDelegate* delegate = AppDelegate::current();
    return delegate ? &delegate->persistentContainer().viewContext() : nullptr;
}

Error recordError(const QString& description) {
    return Error(StoreError::Unusable, description);
}
} // namespace

bool saveTextRecord(const QString& fileImage, const QString& headOne, const QString& headTwo,
                    const QString& textString, const QString& fileDate) {
    ManagedObjectContext* context = viewContext();
    if (!context)
        return false;
    std::optional<Error> failure;
    if (const std::shared_ptr<ManagedObject> record = context->insertNewObject(TextModel::entityName)) {
        record->setValue(TextModel::fileImage, fileImage);
        record->setValue(TextModel::headOne, headOne);
        record->setValue(TextModel::headTwo, headTwo);
        record->setValue(TextModel::textString, textString);
        record->setValue(TextModel::fileDate, fileDate);
        failure = context->save();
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
    if (path && !path->isEmpty())
        failure = FileManager::removeItem(*path);
    else
        failure = Error(FileError::NoSuchFile, QStringLiteral("There is no path to remove."),
                        {{QStringLiteral("NSFilePath"), path.value_or(QString())}});
    if (failure)
        Console::line(QStringLiteral("------Error ") + failure->debugDescription());
    else
        Console::line(QStringLiteral("Local path removed successfully"));
}

std::optional<QString> recordText(const ManagedObject& record, const QString& key) {
    const QVariant value = record.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

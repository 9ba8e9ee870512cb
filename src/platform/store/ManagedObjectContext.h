#pragma once

#include "platform/core/Result.h"
#include "platform/store/ManagedObject.h"
#include "platform/store/ObjectModel.h"

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

class PersistentStore;

// The main-thread view of a store: fetches, inserts and deletes records and saves them in one transaction.
// It keeps one object per record, and serves repeated fetches from the objects it holds for as long as no
// other connection has written to the store.
class ManagedObjectContext final {
    Q_DISABLE_COPY_MOVE(ManagedObjectContext)
public:
    explicit ManagedObjectContext(std::shared_ptr<const ObjectModel> model);
    ~ManagedObjectContext();

    const ObjectModel& model() const { return *m_model; }
    void setPersistentStore(std::shared_ptr<PersistentStore> store);

    // Every record of the entity in the store's order, then the ones inserted and not saved yet; records
    // marked for deletion are left out.
    Result<ManagedObjectList> fetch(const QString& entityName);
    // A new record of the entity, saved with the next save; null when the model has no such entity.
    std::shared_ptr<ManagedObject> insertNewObject(const QString& entityName);
    // Marks the record for deletion with the next save (an unsaved insertion is simply dropped).
    void deleteObject(const std::shared_ptr<ManagedObject>& object);
    // Whether the object is one of this context's records (inserted, or fetched and not deleted by a save).
    bool contains(const ManagedObject& object) const;

    bool hasChanges() const;
    // Writes every pending change in one transaction. On failure the store is as it was and the changes
    // stay pending in the context.
    [[nodiscard]] std::optional<Error> save();

private:
    struct EntityRecords {
        std::shared_ptr<const EntityDescription> entity;
        QHash<qint64, std::shared_ptr<ManagedObject>> byRowId;
        ManagedObjectList saved; // in store order; what a repeated fetch hands out
        ManagedObjectList inserted;
        int pendingDeletions = 0;
        bool loaded = false;
        qint64 version = 0;
    };

    EntityRecords* recordsOf(const QString& entityName);
    const EntityRecords* recordsOf(const QString& entityName) const;
    [[nodiscard]] std::optional<Error> reload(EntityRecords& records);
    void applySaved(EntityRecords& records, const QList<qint64>& insertedRowIds, qsizetype& nextRowId);

    std::shared_ptr<const ObjectModel> m_model;
    std::shared_ptr<PersistentStore> m_store;
    std::vector<EntityRecords> m_entities;
};

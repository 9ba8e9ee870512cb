/*
 * Keeps, per entity of the object model, the rows last read from a persistent store plus the
 * objects inserted or marked for deletion since then. fetch reloads an entity when the store's
 * version differs from the one last read, reusing the shared object for each row id so that
 * holders see new values. insertNewObject and deleteObject change only this memory; save checks
 * required values, passes every change to the store in one write call, and applySaved then moves
 * each object to its new state.
 */
#include "platform/store/ManagedObjectContext.h"

#include "platform/store/PersistentStore.h"
#include "platform/store/StoreError.h"

#include <QSet>

namespace {
Error noStore() {
    return Error(StoreError::Unusable, QStringLiteral("The context has no loaded store."));
}

Error unknownEntity(const QString& entityName) {
    return Error(StoreError::Unusable,
                 QStringLiteral("The object model has no entity \u201c%1\u201d.").arg(entityName),
                 {{QStringLiteral("entity"), entityName}});
}

// Reports only the first required attribute, in model order, whose value is absent, naming its
// entity and key.
std::optional<Error> missingValue(const ManagedObject& object) {
    const QList<AttributeDescription>& attributes = object.entity().attributes();
    for (const AttributeDescription& attribute : attributes)
        if (!attribute.optional && !object.value(attribute.name).isValid())
            return Error(
                StoreError::MissingValue, QStringLiteral("%1 is a required value.").arg(attribute.name),
                {{QStringLiteral("entity"), object.entityName()}, {QStringLiteral("key"), attribute.name}});
    return std::nullopt;
}
} // namespace

// One EntityRecords per entity, in the model's order, which is also the order save writes in; each
// starts empty and unloaded, so its first fetch reads the store.
ManagedObjectContext::ManagedObjectContext(std::shared_ptr<const ObjectModel> model)
    : m_model(std::move(model)) {
    m_entities.reserve(size_t(m_model->entities().size()));
    for (const auto& entity : m_model->entities())
        m_entities.push_back(EntityRecords{entity, {}, {}, {}, 0, false, 0});
}

ManagedObjectContext::~ManagedObjectContext() = default;

// Every entity is marked unloaded, so its next fetch reads the new store instead of comparing
// against a version from the old one.
void ManagedObjectContext::setPersistentStore(std::shared_ptr<PersistentStore> store) {
    m_store = std::move(store);
    for (EntityRecords& records : m_entities)
        records.loaded = false;
}

ManagedObjectContext::EntityRecords* ManagedObjectContext::recordsOf(const QString& entityName) {
    for (EntityRecords& records : m_entities)
        if (records.entity->name() == entityName)
            return &records;
    return nullptr;
}

const ManagedObjectContext::EntityRecords* ManagedObjectContext::recordsOf(const QString& entityName) const {
    return const_cast<ManagedObjectContext*>(this)->recordsOf(entityName);
}

Result<ManagedObjectList> ManagedObjectContext::fetch(const QString& entityName) {
    EntityRecords* records = recordsOf(entityName);
    if (!records)
        return unknownEntity(entityName);
    if (!m_store)
        return noStore();
    const Result<qint64> version = m_store->externalVersion();
    if (!version)
        return version.error();
    // The first fetch, one after a store change, or one that sees a different version reads the
    // rows again.
    if (!records->loaded || records->version != version.value()) {
        if (std::optional<Error> failed = reload(*records))
            return *failed;
        // Recorded only after a successful reload, so a failed one is tried again by the next
        // fetch.
        records->version = version.value();
    }
    if (records->inserted.isEmpty() && records->pendingDeletions == 0)
        return records->saved; // shared, not copied
    // Otherwise: saved objects not pending deletion, then the inserted ones; saved [A, B, C] with
    // B deleted and inserted [D] gives [A, C, D].
    ManagedObjectList result;
    result.reserve(records->saved.size() + records->inserted.size());
    for (const auto& object : std::as_const(records->saved))
        if (object->m_state == ManagedObject::State::Saved)
            result << object;
    result << records->inserted;
    return result;
}

// Rebuilds the row index and saved list in the store's reading order, reusing the known object for
// each row id so a caller holding it sees the refreshed values.
std::optional<Error> ManagedObjectContext::reload(EntityRecords& records) {
    QHash<qint64, std::shared_ptr<ManagedObject>> byRowId;
    byRowId.reserve(records.saved.size());
    ManagedObjectList saved;
    saved.reserve(records.saved.size());
    const qsizetype attributeCount = records.entity->attributes().size();
    // Attribute i comes from column i + 1, in the model's attribute order.
    const auto readValues = [attributeCount](ManagedObject& object, sqlite3_stmt* row) {
        for (qsizetype i = 0; i < attributeCount; ++i)
            object.m_values[i] = sqliteTextValue(row, int(i + 1));
    };
    const std::optional<Error> failed =
        m_store->readRows(*records.entity, [&](qint64 rowId, sqlite3_stmt* row) {
            std::shared_ptr<ManagedObject> object =
                records.byRowId.isEmpty() ? nullptr : records.byRowId.value(rowId);
            if (!object) {
                object = std::make_shared<ManagedObject>(records.entity);
                object->m_rowId = rowId;
                object->m_state = ManagedObject::State::Saved;
                readValues(*object, row);
            } else if (object->m_state == ManagedObject::State::Saved && !object->m_changed) {
                // Another connection may have written it; unsaved edits of ours win.
                readValues(*object, row);
            }
            // Objects pending deletion or edited here keep their state and stay listed, so save
            // can still delete or update them.
            byRowId.insert(rowId, object);
            saved << object;
        });
    // On a failed read the previous index and list stay, and loaded is not set.
    if (failed)
        return failed;
    // Records that another connection deleted are gone, also for whoever still holds them.
    for (auto it = records.byRowId.cbegin(); it != records.byRowId.cend(); ++it) {
        if (byRowId.contains(it.key()))
            continue;
        // The row is gone, so it no longer counts as a pending deletion and pendingDeletions keeps
        // matching the objects in that state.
        if (it.value()->m_state == ManagedObject::State::PendingDeletion)
            --records.pendingDeletions;
        it.value()->m_state = ManagedObject::State::Deleted;
    }
    records.byRowId = std::move(byRowId);
    records.saved = std::move(saved);
    records.loaded = true;
    return std::nullopt;
}

// Needs no store; the object starts Inserted with every value absent, shows in later fetches of
// its entity and reaches the store only on save. Null for an unknown entity.
std::shared_ptr<ManagedObject> ManagedObjectContext::insertNewObject(const QString& entityName) {
    EntityRecords* records = recordsOf(entityName);
    if (!records)
        return nullptr;
    auto object = std::make_shared<ManagedObject>(records->entity);
    records->inserted << object;
    return object;
}

void ManagedObjectContext::deleteObject(const std::shared_ptr<ManagedObject>& object) {
    // Null pointers and objects this context does not hold are ignored, so records below is never
    // null.
    if (!object || !contains(*object))
        return;
    EntityRecords* records = recordsOf(object->entityName());
    // A never-saved object leaves the inserted list and is finished at once; nothing is written
    // for it.
    if (object->m_state == ManagedObject::State::Inserted) {
        records->inserted.removeOne(object);
        object->m_state = ManagedObject::State::Deleted;
    } else if (object->m_state == ManagedObject::State::Saved) {
        // Deleting an object already pending deletion matches neither branch, so the counter rises
        // once per object.
        object->m_state = ManagedObject::State::PendingDeletion;
        ++records->pendingDeletions;
    }
}

bool ManagedObjectContext::contains(const ManagedObject& object) const {
    const EntityRecords* records = recordsOf(object.entityName());
    // The object must be the very instance this context tracks, with its entity description, so
    // another context's object for the same row is refused.
    if (!records || records->entity.get() != &object.entity())
        return false;
    switch (object.m_state) {
    case ManagedObject::State::Inserted:
        for (const auto& inserted : records->inserted)
            if (inserted.get() == &object)
                return true;
        return false;
    case ManagedObject::State::Saved:
    case ManagedObject::State::PendingDeletion:
        return records->byRowId.value(object.m_rowId).get() == &object;
    case ManagedObject::State::Deleted:
        return false;
    }
    return false;
}

bool ManagedObjectContext::hasChanges() const {
    for (const EntityRecords& records : m_entities) {
        if (!records.inserted.isEmpty() || records.pendingDeletions > 0)
            return true;
        for (const auto& object : records.saved)
            if (object->m_changed && object->m_state == ManagedObject::State::Saved)
                return true;
    }
    return false;
}

std::optional<Error> ManagedObjectContext::save() {
    if (!hasChanges())
        return std::nullopt;
    if (!m_store)
        return noStore();
    StoreChanges changes;
    for (const EntityRecords& records : m_entities) {
        const EntityDescription* entity = records.entity.get();
        for (const auto& object : records.saved) {
            if (object->m_state == ManagedObject::State::PendingDeletion) {
                // Deletions carry no values; updates and insertions point at the objects' own
                // value lists.
                changes.deletions << StoreChanges::Row{entity, object->m_rowId, nullptr};
            } else if (object->m_state == ManagedObject::State::Saved && object->m_changed) {
                // A missing required value fails the whole save before anything is written,
                // leaving every object as it was.
                if (std::optional<Error> invalid = missingValue(*object))
                    return invalid;
                changes.updates << StoreChanges::Row{entity, object->m_rowId, &object->m_values};
            }
        }
        for (const auto& object : records.inserted) {
            if (std::optional<Error> invalid = missingValue(*object))
                return invalid;
            changes.insertions << StoreChanges::Row{entity, 0, &object->m_values};
        }
    }
    // The store returns one row id per insertion, in the order added above; on failure the context
    // is untouched, so the same save can be tried again.
    const Result<QList<qint64>> rowIds = m_store->write(changes);
    if (!rowIds)
        return rowIds.error();
    // The index runs across entities: insertions x, y in the first and z in the second take
    // ids[0], ids[1] and ids[2].
    qsizetype nextRowId = 0;
    for (EntityRecords& records : m_entities)
        applySaved(records, rowIds.value(), nextRowId);
    return std::nullopt;
}

// Applies a successful write to one entity, taking its inserted objects' ids from insertedRowIds
// starting at nextRowId.
void ManagedObjectContext::applySaved(EntityRecords& records, const QList<qint64>& insertedRowIds,
                                      qsizetype& nextRowId) {
    if (records.pendingDeletions > 0) {
        ManagedObjectList kept;
        kept.reserve(records.saved.size() - records.pendingDeletions);
        for (const auto& object : std::as_const(records.saved)) {
            if (object->m_state == ManagedObject::State::PendingDeletion) {
                object->m_state = ManagedObject::State::Deleted;
                records.byRowId.remove(object->m_rowId);
            } else {
                kept << object;
            }
        }
        records.saved = std::move(kept);
        records.pendingDeletions = 0;
    }
    for (const auto& object : std::as_const(records.saved))
        object->m_changed = false;
    // New rows get ids above every existing one, so appending keeps the store's order.
    for (const auto& object : std::as_const(records.inserted)) {
        object->m_rowId = insertedRowIds[nextRowId++];
        object->m_state = ManagedObject::State::Saved;
        object->m_changed = false;
        records.byRowId.insert(object->m_rowId, object);
        records.saved << object;
    }
    records.inserted.clear();
}

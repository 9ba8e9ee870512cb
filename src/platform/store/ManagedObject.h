#pragma once

#include "platform/store/EntityDescription.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>

// One record as the app handles it: its entity and its values, read and written by attribute name. Made
// by a context (inserted or fetched) and shared with the caller, so a deleted record never dangles.
class ManagedObject final {
    Q_DISABLE_COPY_MOVE(ManagedObject)
public:
    explicit ManagedObject(std::shared_ptr<const EntityDescription> entity);

    const QString& entityName() const { return m_entity->name(); }
    const EntityDescription& entity() const { return *m_entity; }

    // The attribute's value; invalid when it is absent or the entity has no attribute of that name.
    QVariant value(const QString& key) const;
    // Stores the value as text; an invalid or null value makes it absent. Returns false (and changes
    // nothing) when the entity has no attribute of that name.
    bool setValue(const QString& key, const QVariant& value);

    // Inserted in its context and not saved yet.
    bool isInserted() const { return m_state == State::Inserted; }
    // Marked for deletion in its context, or deleted from the store by a save.
    bool isDeleted() const { return m_state == State::PendingDeletion || m_state == State::Deleted; }
    // Values changed since the last save or fetch.
    bool hasChanges() const { return m_changed; }

private:
    friend class ManagedObjectContext;
    enum class State { Inserted, Saved, PendingDeletion, Deleted };

    std::shared_ptr<const EntityDescription> m_entity;
    QList<QVariant> m_values;
    qint64 m_rowId = 0;
    State m_state = State::Inserted;
    bool m_changed = false;
};

using ManagedObjectList = QList<std::shared_ptr<ManagedObject>>;

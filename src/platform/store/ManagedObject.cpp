/*
 * Keeps one slot per attribute, found through the entity's name index; values are stored as text
 * or are absent.
 */
#include "platform/store/ManagedObject.h"

ManagedObject::ManagedObject(std::shared_ptr<const EntityDescription> entity)
    : m_entity(std::move(entity)), m_values(m_entity->attributes().size()) {}

QVariant ManagedObject::value(const QString& key) const {
    const int index = m_entity->indexOf(key);
    return index < 0 ? QVariant() : m_values[index];
}

bool ManagedObject::setValue(const QString& key, const QVariant& value) {
    const int index = m_entity->indexOf(key);
    if (index < 0)
        return false;
    // The number 42 is stored as the text "42"; the object counts as changed even when the value
    // did not differ.
    m_values[index] = value.isValid() && !value.isNull() ? QVariant(value.toString()) : QVariant();
    m_changed = true;
    return true;
}

/*
 * Indexes each attribute's name to its position once, so lookups by name need no scan.
 */
#include "platform/store/EntityDescription.h"

EntityDescription::EntityDescription(QString name, QList<AttributeDescription> attributes)
    : m_name(std::move(name)), m_attributes(std::move(attributes)) {
    for (int i = 0; i < m_attributes.size(); ++i)
        m_indexes.insert(m_attributes[i].name, i);
}

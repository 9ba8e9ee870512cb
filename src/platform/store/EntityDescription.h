#pragma once

#include <QHash>
#include <QList>
#include <QString>

// One attribute of an entity: a text value that may be absent unless the model says otherwise.
struct AttributeDescription {
    QString name;
    bool optional = true;
};

// One kind of record in an object model: its name and its attributes, in the model's order.
class EntityDescription final {
public:
    EntityDescription(QString name, QList<AttributeDescription> attributes);

    const QString& name() const { return m_name; }
    const QList<AttributeDescription>& attributes() const { return m_attributes; }
    // Position of the attribute in attributes(), or -1 when the entity has no attribute of that name.
    int indexOf(const QString& attributeName) const { return m_indexes.value(attributeName, -1); }

private:
    QString m_name;
    QList<AttributeDescription> m_attributes;
    QHash<QString, int> m_indexes;
};

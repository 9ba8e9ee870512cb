#pragma once

#include "platform/core/Result.h"
#include "platform/store/EntityDescription.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

// The kinds of records a store holds, read from a JSON resource:
// {"entities": [{"name": ..., "attributes": [{"name": ..., "type": "string", "optional": true}]}]}.
class ObjectModel final {
public:
    ObjectModel() = default;

    static Result<ObjectModel> fromJson(const QByteArray& json);
    // Reads a file or a compiled-in resource (":/resources/...").
    static Result<ObjectModel> fromFile(const QString& path);

    const QList<std::shared_ptr<const EntityDescription>>& entities() const { return m_entities; }
    // The entity of that name, or null.
    std::shared_ptr<const EntityDescription> entity(const QString& name) const;

    // A canonical text of the entities and attributes; a store written for another model has another one.
    QString signature() const;

private:
    QList<std::shared_ptr<const EntityDescription>> m_entities;
};

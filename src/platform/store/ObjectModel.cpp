/*
 * Parses the JSON object model into a list of entity descriptions and derives the signature that
 * stores are matched against. fromFile reads the bytes and hands them to fromJson, which checks
 * each entity through parseEntity and each attribute through parseAttribute. It stops at the first
 * problem with a ModelUnreadable error whose reason names that problem. Every name must be a plain
 * identifier; entity names must differ without regard to case, and so must attribute names within
 * one entity.
 */
#include "platform/store/ObjectModel.h"

#include "platform/store/StoreError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {
Error modelError(const QString& reason) {
    return Error(StoreError::ModelUnreadable, QStringLiteral("The object model could not be read."),
                 {{QStringLiteral("reason"), reason}});
}

// Names become table and column names, so only plain identifiers are accepted.
bool isPlainName(const QString& name) {
    // Built once and reused. A name must start with a letter, so a name such as "_id" is never
    // accepted, which keeps the store's row id column free of clashes.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

Result<AttributeDescription> parseAttribute(const QJsonValue& value, const QString& entityName) {
    const QJsonObject object = value.toObject();
    const QString name = object.value(QStringLiteral("name")).toString();
    if (!isPlainName(name))
        return modelError(QStringLiteral("entity %1 has an attribute without a plain name").arg(entityName));
    if (object.value(QStringLiteral("type")).toString() != QStringLiteral("string"))
        return modelError(QStringLiteral("attribute %1.%2 is not of type string").arg(entityName, name));
    // Only the type "string" passes. An attribute without an "optional" key counts as optional.
    return AttributeDescription{name, object.value(QStringLiteral("optional")).toBool(true)};
}

Result<std::shared_ptr<const EntityDescription>> parseEntity(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    const QString name = object.value(QStringLiteral("name")).toString();
    if (!isPlainName(name))
        return modelError(QStringLiteral("an entity has no plain name"));
    QList<AttributeDescription> attributes;
    QSet<QString> seen;
    // A missing or non-array "attributes" value reads as an empty array and ends in the
    // no-attributes error below.
    for (const QJsonValue& attributeValue : object.value(QStringLiteral("attributes")).toArray()) {
        Result<AttributeDescription> attribute = parseAttribute(attributeValue, name);
        if (!attribute)
            return attribute.error();
        // Compared in lower case, so "Title" and "title" in one entity are refused as the same
        // column.
        if (seen.contains(attribute.value().name.toLower()))
            return modelError(QStringLiteral("entity %1 names %2 twice").arg(name, attribute.value().name));
        seen.insert(attribute.value().name.toLower());
        attributes << attribute.value();
    }
    if (attributes.isEmpty())
        return modelError(QStringLiteral("entity %1 has no attributes").arg(name));
    return std::make_shared<const EntityDescription>(name, std::move(attributes));
}
} // namespace

Result<ObjectModel> ObjectModel::fromJson(const QByteArray& json) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A JSON syntax error and a top-level array both end here; the parser's error text becomes the
    // reason.
    if (!document.isObject())
        return modelError(parseError.errorString());
    ObjectModel model;
    QSet<QString> seen;
    // Entities keep the file's order, which is also the order of the signature and of table
    // creation. A missing "entities" key gives an empty array and the no-entities error.
    for (const QJsonValue& entityValue : document.object().value(QStringLiteral("entities")).toArray()) {
        Result<std::shared_ptr<const EntityDescription>> entity = parseEntity(entityValue);
        if (!entity)
            return entity.error();
        // Table names compare without case in the store.
        if (seen.contains(entity.value()->name().toLower()))
            return modelError(QStringLiteral("entity %1 is named twice").arg(entity.value()->name()));
        seen.insert(entity.value()->name().toLower());
        model.m_entities << entity.value();
    }
    if (model.m_entities.isEmpty())
        return modelError(QStringLiteral("the model has no entities"));
    return model;
}

Result<ObjectModel> ObjectModel::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return modelError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return fromJson(file.readAll());
}

// An exact, case-sensitive match, so "scan" does not find an entity named "Scan", even though
// duplicates are refused without regard to case.
std::shared_ptr<const EntityDescription> ObjectModel::entity(const QString& name) const {
    for (const auto& entity : m_entities)
        if (entity->name() == name)
            return entity;
    return nullptr;
}

// Example: an entity Scan with an optional title and a required path, plus an entity Tag with an
// optional name, gives "Scan(title:string?,path:string);Tag(name:string?)". Reordering, renaming
// or changing optionality changes the text.
QString ObjectModel::signature() const {
    QStringList entities;
    for (const auto& entity : m_entities) {
        QStringList attributes;
        for (const AttributeDescription& attribute : entity->attributes())
            attributes << attribute.name +
                              (attribute.optional ? QStringLiteral(":string?") : QStringLiteral(":string"));
        entities << entity->name() + QLatin1Char('(') + attributes.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return entities.join(QLatin1Char(';'));
}

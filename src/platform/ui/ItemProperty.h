#pragma once

#include <QVariant>

class QObject;

// Writes a declared property of a scene item. A name the item does not declare is refused with a warning,
// instead of silently becoming a dynamic property that nothing reads.
bool setItemProperty(QObject* item, const char* name, const QVariant& value);

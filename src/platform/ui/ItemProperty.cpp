#include "platform/ui/ItemProperty.h"

#include "platform/ui/UiLogging.h"

#include <QMetaObject>
#include <QObject>

// A null item returns false without a warning; otherwise the result is whatever
// QObject::setProperty reports.
bool setItemProperty(QObject* item, const char* name, const QVariant& value) {
    if (!item)
        return false;
    if (item->metaObject()->indexOfProperty(name) < 0) {
        qCWarning(lcUi, "%s has no property %s", item->metaObject()->className(), name);
        return false;
    }
    return item->setProperty(name, value);
}

/*
 * Each cell owns the content item it is attached to and deletes it with itself; attach connects
 * outlets before awakeFromNib, so awakeFromNib can already use them, and setSelected keeps the
 * flag and passes it to the content's "selected" property.
 */
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ItemProperty.h"

#include <QQuickItem>

TableViewCell::TableViewCell(QObject* parent) : QObject(parent) {}

TableViewCell::~TableViewCell() {
    // m_contentView is a QPointer, so content already destroyed elsewhere leaves it null and this
    // delete does nothing.
    delete m_contentView;
}

void TableViewCell::setSelected(bool selected, bool) {
    m_selected = selected;
    if (m_contentView)
        setItemProperty(m_contentView, "selected", selected);
}

QQuickItem* TableViewCell::outlet(const char* objectName) const {
    if (!m_contentView)
        return nullptr;
    // findChild searches only descendants, so the content root itself is checked first.
    if (m_contentView->objectName() == QLatin1String(objectName))
        return m_contentView;
    return m_contentView->findChild<QQuickItem*>(QLatin1String(objectName));
}

void TableViewCell::attach(QQuickItem* content, const QString& reuseIdentifier) {
    m_contentView = content;
    m_reuseIdentifier = reuseIdentifier;
    connectOutlets();
    awakeFromNib();
}

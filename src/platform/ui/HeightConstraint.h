#pragma once

#include <QPointer>
#include <QQuickItem>

// A scene item's height as a constraint whose constant the code sets. The scene lays the item out at that
// height; once the scene is gone, setting the constant does nothing.
class HeightConstraint final {
public:
    explicit HeightConstraint(QQuickItem* item) : m_item(item) {}

    QQuickItem* item() const { return m_item; }
    double constant() const { return m_item ? m_item->height() : 0.0; }
    void setConstant(double constant) {
        if (m_item)
            m_item->setHeight(constant);
    }

private:
    QPointer<QQuickItem> m_item;
};

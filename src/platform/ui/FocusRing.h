#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <functional>

class QQuickWindow;

// A ring around the control the keyboard has reached (Tab, Shift+Tab), whatever the control draws itself;
// it follows the control as it moves. It sits on the window's overlay layer.
class FocusRing final : public QQuickPaintedItem {
    Q_OBJECT
public:
    static constexpr qreal spacing = 3;
    static constexpr qreal lineWidth = 2;

    // Only a control inside `keyboardLayer()` gets the ring: one left focused beneath a sheet gets none.
    FocusRing(QQuickWindow* window, QQuickItem* overlayLayer, std::function<QQuickItem*()> keyboardLayer);

    void paint(QPainter* painter) override;
    // The control the ring is around now; null when it shows none.
    QQuickItem* target() const { return isVisible() ? m_target.data() : nullptr; }

private:
    void follow();

    QPointer<QQuickWindow> m_window;
    std::function<QQuickItem*()> m_keyboardLayer;
    QPointer<QQuickItem> m_target;
};

#include "platform/ui/FocusRing.h"

#include "platform/ui/Theme.h"

#include <QPainter>
#include <QQuickWindow>

namespace {
// Reached by the keyboard: controls say so; text fields and areas keep the reason they got focus for.
bool hasKeyboardFocus(const QQuickItem* item) {
    if (item->property("visualFocus").toBool())
        return true;
    const QVariant reason = item->property("focusReason");
    return reason.isValid() &&
           (reason.toInt() == Qt::TabFocusReason || reason.toInt() == Qt::BacktabFocusReason);
}

// What the ring goes round: the control; for a text area scrolled inside a view, the view, which is the box
// the user sees (the text area itself may be narrower, or far taller).
QQuickItem* framed(QQuickItem* focused) {
    QQuickItem* content = focused->parentItem();
    QQuickItem* view = content ? content->parentItem() : nullptr;
    if (focused->inherits("QQuickTextEdit") && view && view->inherits("QQuickFlickable"))
        return view;
    return focused;
}

// Qt Quick's own popups draw their own focus, above our layers.
bool isInPopup(const QQuickItem* item) {
    for (; item; item = item->parentItem())
        if (item->inherits("QQuickOverlay") || item->inherits("QQuickPopupItem"))
            return true;
    return false;
}
} // namespace

FocusRing::FocusRing(QQuickWindow* window, QQuickItem* overlayLayer,
                     std::function<QQuickItem*()> keyboardLayer)
    : QQuickPaintedItem(overlayLayer), m_window(window), m_keyboardLayer(std::move(keyboardLayer)) {
    setObjectName(QStringLiteral("focusRing"));
    setAntialiasing(true);
    setZ(1000); // above prompts and toasts
    setVisible(false);
    setAcceptedMouseButtons(Qt::NoButton);
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusRing::follow);
    // Each frame: the control may have moved (a list scrolled) or lost its keyboard focus (a tap).
    connect(window, &QQuickWindow::afterAnimating, this, &FocusRing::follow);
}

void FocusRing::follow() {
    QQuickItem* focused = m_window ? m_window->activeFocusItem() : nullptr;
    QQuickItem* layer = m_keyboardLayer ? m_keyboardLayer() : nullptr;
    const bool shows = focused && focused->isVisible() && hasKeyboardFocus(focused) && !isInPopup(focused) &&
                       layer && layer->isAncestorOf(focused) && parentItem();
    m_target = shows ? focused : nullptr;
    if (!shows) {
        setVisible(false);
        return;
    }
    const qreal grow = spacing + lineWidth;
    QQuickItem* box = framed(focused);
    QRectF around =
        parentItem()->mapRectFromItem(box, box->boundingRect()).adjusted(-grow, -grow, grow, grow);
    // Only where the control can be seen: inside the views that clip it (a list scrolled it half out) and
    // inside the window (a row as wide as the window).
    for (QQuickItem* ancestor = box->parentItem(); ancestor; ancestor = ancestor->parentItem())
        if (ancestor->clip())
            around &= parentItem()->mapRectFromItem(ancestor, ancestor->boundingRect());
    around &= parentItem()->boundingRect();
    if (around.isEmpty()) { // scrolled out of sight
        m_target = nullptr;
        setVisible(false);
        return;
    }
    if (QRectF(position(), size()) != around) {
        setPosition(around.topLeft());
        setSize(around.size());
        update();
    }
    setVisible(true);
}

void FocusRing::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Theme::brand, lineWidth));
    painter->setBrush(Qt::NoBrush);
    const qreal inset = lineWidth / 2;
    painter->drawRoundedRect(QRectF(0, 0, width(), height()).adjusted(inset, inset, -inset, -inset), 10, 10);
}

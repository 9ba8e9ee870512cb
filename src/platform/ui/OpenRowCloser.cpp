/*
 * Filters the events of the list's window, so it sees each press before any item does. A press on
 * a row whose swipe is sliding shut is swallowed, together with the moves and the release that
 * follow it. Any other press closes every open row unless it lands on that row's action items, and
 * it still reaches the items. A flag records that the press closed a row, and it is cleared only
 * after the release has been handled.
 */
#include "platform/ui/OpenRowCloser.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTouchEvent>
#include <cmath>
#include <optional>
#include <utility>

namespace {
bool contains(QQuickItem* item, QPointF scenePoint) {
    return item && item->isVisible() && item->contains(item->mapFromScene(scenePoint));
}

QObject* swipeOf(QQuickItem* row) {
    return row ? row->property("swipe").value<QObject*>() : nullptr;
}
} // namespace

OpenRowCloser::OpenRowCloser(QQuickItem* list, RowViews rowViews)
    : QObject(list), m_rowViews(std::move(rowViews)) {
    // When the list moves to another window, the filter moves with it and leaves the old window.
    connect(list, &QQuickItem::windowChanged, this, &OpenRowCloser::watchWindow);
    watchWindow(list->window());
}

void OpenRowCloser::watchWindow(QQuickWindow* window) {
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = window;
    if (window)
        window->installEventFilter(this);
}

bool OpenRowCloser::pressIsUnsafe(QPointF scenePoint) const {
    for (QQuickItem* row : m_rowViews()) {
        const QObject* swipe = swipeOf(row);
        // Still marked open while no longer all the way open: it is sliding.
        if (swipe && swipe->property("complete").toBool() &&
            std::abs(swipe->property("position").toDouble()) < 1.0 && contains(row, scenePoint))
            return true;
    }
    return false;
}

bool OpenRowCloser::closeForPressAt(QPointF scenePoint) {
    bool closed = false;
    for (QQuickItem* row : m_rowViews()) {
        QObject* swipe = swipeOf(row);
        // A row at position 0 is shut and needs nothing.
        if (!swipe || swipe->property("position").toDouble() == 0.0)
            continue;
        if (contains(swipe->property("rightItem").value<QQuickItem*>(), scenePoint) ||
            contains(swipe->property("leftItem").value<QQuickItem*>(), scenePoint))
            continue; // the row's own action
        // close is called by name; every open row missed by this press closes, so one press can
        // close several rows.
        QMetaObject::invokeMethod(swipe, "close");
        closed = true;
    }
    return closed;
}

bool OpenRowCloser::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_watchedWindow)
        return false;
    std::optional<QPointF> pressed;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed = static_cast<QMouseEvent*>(event)->scenePosition();
        break;
    case QEvent::TouchBegin:
        // A touch begin with no points leaves pressed empty and is passed on.
        if (!static_cast<QTouchEvent*>(event)->points().isEmpty())
            pressed = static_cast<QTouchEvent*>(event)->points().first().scenePosition();
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchUpdate:
        // While a press is swallowed, its moves and double clicks are dropped too.
        return m_swallowing;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // The tap's click comes with this release; a later one (a key) selects as usual.
        if (m_lastPressClosed)
            QMetaObject::invokeMethod(
                this, [this] { m_lastPressClosed = false; }, Qt::QueuedConnection);
        // Ends the swallowed gesture: the release is dropped only if its press was.
        return std::exchange(m_swallowing, false);
    default:
        return false;
    }
    if (!pressed)
        return false;
    m_swallowing = pressIsUnsafe(*pressed);
    // Other presses are only looked at: the items beneath get them as they are.
    m_lastPressClosed = !m_swallowing && closeForPressAt(*pressed);
    return m_swallowing;
}

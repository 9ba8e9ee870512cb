#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

class QQuickItem;
class QQuickWindow;

// Closes a table's row swiped open to its action when the user touches anything but that action, as a
// phone does. A tap that closed a row selects no row; elsewhere in the window it goes on to what it touched.
// It also keeps presses off a row whose swipe is sliding shut: Qt's swipe would recurse without end on one.
class OpenRowCloser final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OpenRowCloser)
public:
    using RowViews = std::function<QList<QQuickItem*>()>;

    // Watches the presses in `list`'s window; `rowViews` gives the table's row views.
    OpenRowCloser(QQuickItem* list, RowViews rowViews);

    // Whether the latest press closed a row (its tap then selects nothing).
    bool lastPressClosedARow() const { return m_lastPressClosed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow(QQuickWindow* window);
    // Whether a press here is kept from the items: it lands on a row sliding shut.
    bool pressIsUnsafe(QPointF scenePoint) const;
    bool closeForPressAt(QPointF scenePoint);

    RowViews m_rowViews;
    QPointer<QQuickWindow> m_watchedWindow;
    bool m_lastPressClosed = false;
    bool m_swallowing = false;
};

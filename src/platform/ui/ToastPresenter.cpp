/*
 * Keeps at most one toast, made from a QML scene, in m_toast. showToast drops any current toast at
 * once, builds a new one on the view's window overlay layer or on the view itself, and starts a
 * single-shot timer; on timeout fadeOutCurrent marks the toast as leaving and deletes it fadeOutMs
 * later. fadeOutCurrent clears m_toast straight away, so a toast shown during that fade leaves the
 * fading one alone.
 */
#include "platform/ui/ToastPresenter.h"

#include "platform/ui/ItemProperty.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiLogging.h"
#include "platform/ui/Window.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const QUrl toastScene(QStringLiteral("qrc:/qt/qml/Glyphora/Platform/Toast.qml"));

// Our window that shows this item, if any.
Window* windowOf(const QQuickItem* item) {
    for (Window* window : UiContext::shared().windows())
        if (window->quickWindow() == item->window())
            return window;
    return nullptr;
}
} // namespace

ToastPresenter::ToastPresenter() {
    m_fadeTimer.setSingleShot(true);
    m_fadeTimer.setInterval(defaultDurationMs);
    connect(&m_fadeTimer, &QTimer::timeout, this, &ToastPresenter::fadeOutCurrent);
}

ToastPresenter& ToastPresenter::shared() {
    static ToastPresenter* presenter = new ToastPresenter; // lives for the whole run
    return *presenter;
}

QString ToastPresenter::currentMessage() const {
    return m_toast ? m_toast->property("message").toString() : QString();
}

void ToastPresenter::showToast(QQuickItem* view, const QString& message) {
    if (!view)
        return;
    removeCurrent();
    QQmlComponent component(&UiContext::shared().qmlEngine(), toastScene);
    QObject* made = component.create();
    auto* toast = qobject_cast<QQuickItem*>(made);
    if (!toast) {
        delete made;
        qCWarning(lcUi, "Toast failed to load: %s", qPrintable(component.errorString()));
        return;
    }
    QQmlEngine::setObjectOwnership(toast, QQmlEngine::CppOwnership);
    // Above everything the window shows when the view is on screen; otherwise over the view itself.
    Window* window = windowOf(view);
    QQuickItem* host = window ? window->overlayLayer() : view;
    toast->setParentItem(host);
    toast->setParent(host);
    // area is the view's rectangle in the host's coordinates, so the toast places itself over the
    // view even when it sits on the overlay layer.
    setItemProperty(toast, "area", host->mapRectFromItem(view, view->boundingRect()));
    setItemProperty(toast, "message", message);
    m_toast = toast;
    m_fadeTimer.start();
    emit toastShown(view, message);
}

void ToastPresenter::fadeOutCurrent() {
    if (!m_toast)
        return;
    setItemProperty(m_toast, "leaving", true);
    // The toast is the timer's context, so if it is deleted first the callback never runs.
    QTimer::singleShot(fadeOutMs, m_toast, [toast = m_toast] {
        if (toast)
            toast->deleteLater();
    });
    m_toast = nullptr;
}

void ToastPresenter::removeCurrent() {
    m_fadeTimer.stop();
    if (m_toast) {
        // Hidden at once because deleteLater waits for the event loop, and until then the old
        // toast would still show under the new one.
        m_toast->setVisible(false);
        m_toast->deleteLater();
    }
    m_toast = nullptr;
}

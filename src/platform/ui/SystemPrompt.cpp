/*
 * Builds a prompt's QML scene with the prompt as its controller and lays it over a window's
 * overlay layer, reparenting the prompt to that layer; close hides the item and queues deletion of
 * both.
 */
#include "platform/ui/SystemPrompt.h"

#include "platform/ui/ItemProperty.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiLogging.h"
#include "platform/ui/Window.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

SystemPrompt::SystemPrompt(const QUrl& scene, QObject* parent) : QObject(parent), m_scene(scene) {}

SystemPrompt::~SystemPrompt() {
    delete m_item;
}

bool SystemPrompt::show(Window& window) {
    // Showing again while up does nothing and reports success.
    if (m_item)
        return true;
    QQmlComponent component(&UiContext::shared().qmlEngine(), m_scene);
    QObject* made = component.createWithInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(this)}});
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        delete made;
        qCWarning(lcUi, "Prompt %s failed to load: %s", qPrintable(m_scene.toString()),
                  qPrintable(component.errorString()));
        return false;
    }
    // C++ ownership keeps the QML engine from collecting the item; the prompt's destructor deletes
    // it.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    QQuickItem* layer = window.overlayLayer();
    setItemProperty(item, "fillsLayer", true);
    item->setParentItem(layer);
    item->setSize(layer->size());
    item->setZ(10); // above transient messages such as toasts
    setParent(layer);
    m_item = item;
    return true;
}

void SystemPrompt::close() {
    if (m_item) {
        m_item->setVisible(false);
        m_item->deleteLater();
        m_item = nullptr;
    }
    // closed is emitted before the deferred deletion, so listeners still see a live prompt.
    emit closed();
    deleteLater();
}

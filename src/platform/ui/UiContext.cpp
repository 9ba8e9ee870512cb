#include "platform/ui/UiContext.h"

#include "platform/ui/WindowScene.h"

#include <QQmlEngine>
#include <QQmlFileSelector>
#include <QQuickStyle>

UiContext::UiContext() : m_scene(std::make_unique<WindowScene>()) {}

UiContext::~UiContext() = default;

UiContext& UiContext::shared() {
    // Lives until the process ends; never destroyed after the QGuiApplication it depends on.
    static auto* context = new UiContext;
    return *context;
}

QQmlEngine& UiContext::qmlEngine() {
    if (!m_engine) {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        m_engine = std::make_unique<QQmlEngine>();
        // Qt's own dialogs pick their style's variant of each file through a file selector; without one
        // they would come up in the basic style among Material screens.
        new QQmlFileSelector(m_engine.get(), m_engine.get());
        // Where the build puts every QML module's files among the resources.
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    return *m_engine;
}

QList<Window*> UiContext::windows() const {
    return m_scene->windows();
}

Window* UiContext::keyWindow() const {
    const QList<Window*> live = windows();
    return live.isEmpty() ? nullptr : live.last();
}

void UiContext::addWindow(Window* window) {
    // The window made key last stands last.
    m_scene->removeWindow(window);
    m_scene->addWindow(window);
}

void UiContext::removeWindow(Window* window) {
    m_scene->removeWindow(window);
}

QList<Scene*> UiContext::connectedScenes() const {
    if (m_scene->windows().isEmpty())
        return {};
    return {m_scene.get()};
}

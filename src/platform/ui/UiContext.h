#pragma once

#include <QList>
#include <memory>

class QQmlEngine;
class Scene;
class Window;
class WindowScene;

// What every screen is made with and shown in: the QML engine and the application's windows. The
// application object sits above the screens and reads its windows from here.
class UiContext final {
    Q_DISABLE_COPY_MOVE(UiContext)
public:
    static UiContext& shared();

    QQmlEngine& qmlEngine();

    QList<Window*> windows() const;
    // The window made key last.
    Window* keyWindow() const;
    void addWindow(Window* window);
    void removeWindow(Window* window);
    QList<Scene*> connectedScenes() const;

private:
    UiContext();
    ~UiContext();

    std::unique_ptr<WindowScene> m_scene;
    std::unique_ptr<QQmlEngine> m_engine;
};

#pragma once

#include "platform/ui/Window.h"

#include <QList>
#include <QPointer>

// A connected scene of the application: here always one window scene holding the app's windows.
class Scene {
public:
    virtual ~Scene() = default;
};

class WindowScene final : public Scene {
public:
    QList<Window*> windows() const;
    void addWindow(Window* window) { m_windows << window; }
    void removeWindow(Window* window) { m_windows.removeAll(window); }

private:
    QList<QPointer<Window>> m_windows;
};

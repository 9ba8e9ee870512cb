#pragma once

#include "platform/ui/Window.h"

#include <QObject>
#include <QPointer>

class Application;

// What the application object tells its delegate: launch and the moves between foreground and background.
class ApplicationDelegate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The main window, set by the application from the storyboard "Main" before launch.
    Window* window() const { return m_window; }
    void setWindow(Window* window) { m_window = window; }

    virtual bool didFinishLaunching(Application* application) = 0;
    virtual void willEnterForeground(Application*) {}
    virtual void didEnterBackground(Application*) {}

private:
    QPointer<Window> m_window;
};

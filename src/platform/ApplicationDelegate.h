#pragma once

#include <QObject>

class Application;

// What the application object tells its delegate: launch and the moves between foreground and background.
class ApplicationDelegate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool didFinishLaunching(Application* application) = 0;
    virtual void willEnterForeground(Application*) {}
    virtual void didEnterBackground(Application*) {}
};

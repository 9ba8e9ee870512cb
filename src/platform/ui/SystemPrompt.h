#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class Window;

// A prompt of the platform itself (camera access, store rating), shown above everything in a window on its
// overlay layer. It is not one of the app's screens: it never takes part in their presentations, so a
// screen can still present an alert or a picker while it is up.
class SystemPrompt : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    ~SystemPrompt() override;

    // Shows the prompt's scene over the window; false when the scene cannot be made. The prompt then
    // belongs to the window and goes away with it.
    bool show(Window& window);
    bool isShowing() const { return m_item != nullptr; }
    QQuickItem* item() const { return m_item; }
    // Escape answers as the prompt's declining button does; returns whether the prompt took it.
    virtual bool performEscape() { return false; }

signals:
    void closed();

protected:
    SystemPrompt(const QUrl& scene, QObject* parent = nullptr);
    // Takes the prompt off the screen and deletes it from the event loop.
    void close();

private:
    QUrl m_scene;
    QPointer<QQuickItem> m_item;
};

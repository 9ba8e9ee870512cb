#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/runtime/ApplicationDelegate.h"
class QQmlEngine;
class Window;
class Scene;

// The application object: its delegate, its windows and scene (kept by the UI context), URL opening, and
// the moves to the foreground and the background.
class Application final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Application)
public:
    enum class State { Active, Background };

    static Application& shared();

    // Process entry: runs the application main loop with a delegate made from `delegateClass`
    // (which needs an invokable constructor taking a QObject* parent). Returns the loop's exit status.
    static int main(int argc, char** argv, const QMetaObject& delegateClass);
    // What `main` does before the loop: creates the delegate, the window with the storyboard "Main"'s
    // initial screen, calls launch, and shows the window. Tests call it inside their own application.
    void launch(const QMetaObject& delegateClass);

    ApplicationDelegate* delegate() const { return m_delegate; }
    void setDelegate(ApplicationDelegate* delegate);

    QList<Window*> windows() const;
    Window* keyWindow() const;
    void addWindow(Window* window);
    void removeWindow(Window* window);
    QList<Scene*> connectedScenes() const;

    QQmlEngine& qmlEngine();

    State state() const { return m_state; }
    // Moves between foreground and background and tells the delegate; driven by Qt's application state
    // and the key window's visibility (minimising counts), callable by tests.
    void enterBackground();
    void enterForeground();

    // The address of this application's page in the platform's settings: opening it shows that page over
    // whatever is on screen.
    static inline const QString openSettingsUrlString = QStringLiteral("app-settings:");

    bool canOpenUrl(const QUrl& url) const;
    // Opens the address; when nothing can, the user is told so with a message over the key window.
    void openUrl(const QUrl& url, const std::function<void(bool)>& completion = {});

private:
    Application();
    ~Application() override;
    void watchWindow(Window* window);

    QPointer<ApplicationDelegate> m_delegate;
    State m_state = State::Active;
};

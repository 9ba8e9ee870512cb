/*
 * Hosts the single application object. main creates the Qt application, and launch builds the
 * delegate, the first window and its storyboard root before the event loop starts. One window
 * scene keeps the windows, and the last one added counts as key. Both application-state changes
 * and window-visibility changes feed a single foreground/background state, so the delegate hears
 * each transition once. URLs go to a replaceable opener, except the settings-page URL, which is
 * shown as a screen.
 */
#include "platform/Application.h"

#include "platform/ApplicationDelegate.h"
#include "platform/PlatformQmlTypes.h"
#include "platform/ScreenController.h"
#include "platform/SettingsPageViewController.h"
#include "platform/Storyboard.h"
#include "platform/UrlOpener.h"
#include "platform/Window.h"
#include "platform/WindowScene.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQmlFileSelector>
#include <QQuickStyle>
#include <QQuickWindow>

Application::Application()
    : m_scene(std::make_unique<WindowScene>()), m_urlOpener(std::make_shared<DesktopUrlOpener>()) {
    // Active means foreground, and suspended or hidden mean background; any other state, such as
    // inactive, changes nothing.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            enterForeground();
        else if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden)
            enterBackground();
    });
}

Application::~Application() = default;

Application& Application::shared() {
    // Lives until the process ends; never destroyed after the QGuiApplication it depends on.
    static Application* application = new Application;
    return *application;
}

int Application::main(int argc, char** argv, const QMetaObject& delegateClass) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Glyphora"));
    Application::shared().launch(delegateClass);
    return QGuiApplication::exec();
}

void Application::launch(const QMetaObject& delegateClass) {
    // The delegate class needs an invokable constructor that takes a QObject parent; the
    // application becomes that parent.
    QObject* made = delegateClass.newInstance(Q_ARG(QObject*, this));
    auto* delegate = qobject_cast<ApplicationDelegate*>(made);
    if (!delegate) {
        delete made;
        // qFatal ends the process, so launch never goes on without a delegate.
        qFatal("%s is not an application delegate", delegateClass.className());
    }
    setDelegate(delegate);
    auto* window = new Window(Window::phoneSize, this);
    window->setRootViewController(
        Storyboard::named(QStringLiteral("Main")).instantiateInitialViewController());
    // The delegate gets the window and its launch call before the window is made key and visible.
    m_delegate->setWindow(window);
    m_delegate->didFinishLaunching(this);
    window->makeKeyAndVisible();
    watchWindow(window);
}

void Application::setDelegate(ApplicationDelegate* delegate) {
    m_delegate = delegate;
}

QList<Window*> Application::windows() const {
    return m_scene->windows();
}

Window* Application::keyWindow() const {
    const QList<Window*> live = windows();
    return live.isEmpty() ? nullptr : live.last();
}

void Application::addWindow(Window* window) {
    // The window made key last stands last.
    m_scene->removeWindow(window);
    m_scene->addWindow(window);
}

void Application::removeWindow(Window* window) {
    m_scene->removeWindow(window);
}

QList<Scene*> Application::connectedScenes() const {
    // With no windows, the one scene is not reported as connected.
    if (m_scene->windows().isEmpty())
        return {};
    return {m_scene.get()};
}

QQmlEngine& Application::qmlEngine() {
    if (!m_engine) {
        // The Controls style has to be set before any control is loaded; setting it when the
        // engine is first made meets that.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        m_engine = std::make_unique<QQmlEngine>();
        // Qt's own dialogs pick their style's variant of each file through a file selector; without one
        // they would come up in the basic style among Material screens.
        new QQmlFileSelector(m_engine.get(), m_engine.get());
        registerPlatformQmlTypes();
    }
    return *m_engine;
}

void Application::watchWindow(Window* window) {
    // Minimising the main window counts as going to the background, restoring it as coming back.
    connect(window->quickWindow(), &QWindow::visibilityChanged, this, [this](QWindow::Visibility visibility) {
        if (visibility == QWindow::Minimized || visibility == QWindow::Hidden)
            enterBackground();
        else
            enterForeground();
    });
}

void Application::enterBackground() {
    // Repeated background signals, from the application state and from the window, collapse here
    // into one delegate call.
    if (m_state == State::Background)
        return;
    m_state = State::Background;
    if (m_delegate)
        m_delegate->didEnterBackground(this);
}

void Application::enterForeground() {
    if (m_state == State::Active)
        return;
    m_state = State::Active;
    if (m_delegate)
        m_delegate->willEnterForeground(this);
}

namespace {
bool isSettingsPageUrl(const QUrl& url) {
    return url.toString() == Application::openSettingsUrlString;
}
} // namespace

bool Application::canOpenUrl(const QUrl& url) const {
    return isSettingsPageUrl(url) || m_urlOpener->canOpen(url);
}

void Application::openUrl(const QUrl& url, std::function<void(bool)> completion) {
    // The settings URL is compared as a whole string, so any added query or fragment sends the URL
    // to the opener instead.
    const bool opened = isSettingsPageUrl(url) ? openSettingsPage() : m_urlOpener->open(url);
    if (completion)
        completion(opened);
}

bool Application::openSettingsPage() {
    Window* window = keyWindow();
    ScreenController* top = window ? window->rootViewController() : nullptr;
    if (!top)
        return false;
    // Follows presented screens only, not navigation or tab children, and presents from the last
    // one.
    while (top->presentedViewController())
        top = top->presentedViewController();
    top->present(Storyboard::adopt(new SettingsPageViewController), true);
    // Success means something is now presented over that screen.
    return top->presentedViewController() != nullptr;
}

void Application::setUrlOpener(std::shared_ptr<UrlOpener> opener) {
    // A null opener puts the desktop one back, so urlOpener always has an object to dereference.
    m_urlOpener = opener ? std::move(opener) : std::make_shared<DesktopUrlOpener>();
}

UrlOpener& Application::urlOpener() const {
    return *m_urlOpener;
}

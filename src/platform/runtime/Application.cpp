#include "platform/runtime/Application.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Process.h"
#include "platform/core/Services.h"
#include "platform/pickers/SettingsPageViewController.h"
#include "platform/runtime/ApplicationDelegate.h"
#include "platform/system/NetworkStatus.h"
#include "platform/system/Reachability.h"
#include "platform/system/UrlRouter.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ToastPresenter.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/Window.h"
#include "platform/vision/TextRecognizer.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <optional>

namespace {
// What a phone says when no app on it can open an address.
QString nothingOpenedMessage(const QUrl& url) {
    return url.scheme() == QLatin1String("mailto") ? QStringLiteral("No mail app can send this")
                                                   : QStringLiteral("No app can open this link");
}
} // namespace

Application::Application() {
    // The settings-page address this application names (openSettingsUrlString) opens from here on.
    SettingsPageViewController::registerUrlScheme();
    UrlRouter::shared().setFailureReporter([this](const QUrl& url) {
        if (Window* window = keyWindow())
            ToastPresenter::shared().showToast(window->overlayLayer(), nothingOpenedMessage(url));
    });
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
    Process::keepFreedMemoryForReuse();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Glyphora"));
    // The recognition model takes about a second to load: it loads while the first screens show.
    TextRecognizer::warmUpInBackground();
    // The services that go online (the ads' loads) ask one monitor that lives for the whole run; where
    // none can be made they are told "connected", as before.
    auto monitor = Reachability::make(QualityOfService::Utility, &DispatchQueue::main());
    std::optional<ScopedOverride<NetworkStatus>> watched; // ends before the monitor it asks
    if (monitor.ok() && !monitor.value()->startNotifier())
        watched.emplace(std::make_shared<MonitoredNetworkStatus>(*monitor.value()));
    Application::shared().launch(delegateClass);
    return QGuiApplication::exec();
}

void Application::launch(const QMetaObject& delegateClass) {
    QObject* made = delegateClass.newInstance(Q_ARG(QObject*, this));
    auto* delegate = qobject_cast<ApplicationDelegate*>(made);
    if (!delegate) {
        delete made;
        qFatal("%s is not an application delegate", delegateClass.className());
    }
    setDelegate(delegate);
    auto* window = new Window(Window::phoneSize, this);
    window->setRootViewController(
        Storyboard::named(QStringLiteral("Main")).instantiateInitialViewController());
    m_delegate->setWindow(window);
    m_delegate->didFinishLaunching(this);
    window->makeKeyAndVisible();
    watchWindow(window);
}

void Application::setDelegate(ApplicationDelegate* delegate) {
    m_delegate = delegate;
}

QList<Window*> Application::windows() const {
    return UiContext::shared().windows();
}

Window* Application::keyWindow() const {
    return UiContext::shared().keyWindow();
}

void Application::addWindow(Window* window) {
    UiContext::shared().addWindow(window);
}

void Application::removeWindow(Window* window) {
    UiContext::shared().removeWindow(window);
}

QList<Scene*> Application::connectedScenes() const {
    return UiContext::shared().connectedScenes();
}

QQmlEngine& Application::qmlEngine() {
    return UiContext::shared().qmlEngine();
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

bool Application::canOpenUrl(const QUrl& url) const {
    return UrlRouter::shared().canOpen(url);
}

void Application::openUrl(const QUrl& url, const std::function<void(bool)>& completion) {
    UrlRouter::shared().open(url, completion);
}

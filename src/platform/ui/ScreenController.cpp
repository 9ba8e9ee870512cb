/*
 * Runs a screen's life: view() makes the view from its QML scene on first call, then connects
 * outlets and calls viewDidLoad. Presentations hang off the outermost container parent (the host),
 * which holds the presented screen by shared_ptr while that screen points back through a QPointer.
 * present and dismiss wrap a runTransition fade in begin/end appearance transitions, and those
 * transitions pass down to appearanceChildren. Resizes are merged into one queued
 * viewDidLayoutSubviews call.
 */
#include "platform/ui/ScreenController.h"

#include "platform/core/DispatchQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiLogging.h"
#include "platform/ui/Window.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

ScreenController::ScreenController() = default;

Storyboard* ScreenController::storyboard() const {
    return m_storyboard;
}

void ScreenController::setStoryboard(Storyboard* storyboard) {
    m_storyboard = storyboard;
}

ScreenController::~ScreenController() {
    delete m_view;
}

QString ScreenController::className() const {
    // Strips the namespace: "app::HomeScreen" yields "HomeScreen"; a name without "::" is returned
    // whole.
    const QString name = QString::fromLatin1(metaObject()->className());
    const qsizetype separator = name.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? name : name.mid(separator + 2);
}

QString ScreenController::description() const {
    return QStringLiteral("<%1: 0x%2>").arg(className()).arg(quintptr(this), 0, 16);
}

QQuickItem* ScreenController::view() {
    // Runs once; any later resize queues a layout, and outlets are connected before viewDidLoad so
    // the hook can use them.
    if (!m_view) {
        m_view = loadView();
        QObject::connect(m_view, &QQuickItem::widthChanged, this, &ScreenController::scheduleLayout);
        QObject::connect(m_view, &QQuickItem::heightChanged, this, &ScreenController::scheduleLayout);
        connectOutlets();
        viewDidLoad();
    }
    return m_view;
}

QQuickItem* ScreenController::loadView() {
    if (m_sceneSource.isValid()) {
        QQmlComponent component(&UiContext::shared().qmlEngine(), m_sceneSource);
        const QVariantMap initial{{QStringLiteral("controller"), QVariant::fromValue<QObject*>(this)}};
        // A scene with errors is reported below, not created (creating it would crash).
        QObject* made = component.isError() ? nullptr : component.createWithInitialProperties(initial);
        if (auto* item = qobject_cast<QQuickItem*>(made)) {
            // C++ ownership keeps the QML engine's garbage collector off the view, which the
            // destructor deletes.
            QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
            return item;
        }
        // A created object that is not an item is discarded, and the screen falls back to an empty
        // item, so this default never returns null.
        delete made;
        qCWarning(lcUi, "Scene %s failed to load: %s", qPrintable(m_sceneSource.toString()),
                  qPrintable(component.errorString()));
    }
    return new QQuickItem;
}

QQuickItem* ScreenController::outlet(const char* objectName) const {
    if (!m_view)
        return nullptr;
    if (m_view->objectName() == QLatin1String(objectName))
        return m_view;
    return m_view->findChild<QQuickItem*>(QLatin1String(objectName));
}

NavigationController* ScreenController::navigationController() const {
    for (ScreenController* screen = m_parentController; screen; screen = screen->m_parentController)
        if (auto* navigation = qobject_cast<NavigationController*>(screen))
            return navigation;
    return nullptr;
}

Window* ScreenController::window() const {
    const ScreenController* screen = this;
    // Climbs through both container parents and presenters to the root screen, then matches it
    // against each window's root controller.
    while (screen->m_parentController || screen->m_presenting)
        screen = screen->m_parentController ? screen->m_parentController.data() : screen->m_presenting.data();
    for (Window* window : UiContext::shared().windows())
        if (window->rootViewController() == screen)
            return window;
    return nullptr;
}

ScreenController* ScreenController::presentationHost() {
    // Only container parents are climbed: a screen inside a tab or navigation stack presents on
    // behalf of its outermost container.
    ScreenController* host = this;
    while (host->m_parentController)
        host = host->m_parentController;
    return host;
}

void ScreenController::present(const std::shared_ptr<ScreenController>& screen, bool animated,
                               std::function<void()> completion) {
    ScreenController* host = presentationHost();
    // A host presents at most one screen; a second present is refused with a warning, and its
    // completion never runs.
    if (!screen || host->m_presented) {
        qCWarning(lcUi, "Cannot present %s over %s: it already presents a screen",
                  screen ? qPrintable(screen->description()) : "nothing", qPrintable(host->description()));
        return;
    }
    host->m_presented = screen;
    screen->m_presenting = host;
    QQuickItem* presentedView = screen->view();
    if (Window* window = host->window()) {
        // The view goes on the window's presentation layer at the layer's size; with no window it
        // stays unparented.
        presentedView->setParentItem(window->presentationLayer());
        presentedView->setSize(window->presentationLayer()->size());
    }
    presentedView->setVisible(true);
    // Only a full-screen presentation makes the host disappear; the other styles leave it
    // appeared.
    const bool coversBelow = screen->m_presentationStyle == PresentationStyle::FullScreen;
    if (coversBelow)
        host->beginAppearanceTransition(false, animated);
    screen->beginAppearanceTransition(true, animated);
    QPointer<QQuickItem> weakView(presentedView);
    // The fade reaches the view through a QPointer in case it is deleted mid-fade; the completion
    // keeps the screen alive but holds the host only weakly.
    runTransition(
        this, animated,
        [weakView](double progress) {
            if (weakView)
                weakView->setOpacity(progress);
        },
        [weakHost = host->weak_from_this(), screen, coversBelow, completion = std::move(completion)] {
            screen->endAppearanceTransition();
            // The host may have been let go of meanwhile (its window closed): then it appears no more.
            if (const auto liveHost = weakHost.lock(); liveHost && coversBelow)
                liveHost->endAppearanceTransition();
            if (completion)
                completion();
        });
}

void ScreenController::dismiss(bool animated, std::function<void()> completion) {
    ScreenController* host = presentationHost();
    // When nothing is presented here, the host becomes this screen's presenter, so this screen
    // itself is taken off.
    if (!host->m_presented)
        host = m_presenting;
    if (!host || !host->m_presented) {
        // With nothing to dismiss, the completion still runs, queued on the main loop rather than
        // called inline.
        if (completion)
            DispatchQueue::main().async(std::move(completion));
        return;
    }
    std::shared_ptr<ScreenController> screen = host->m_presented;
    // A screen that presents another drops that one first, unanimated, so a chain unwinds from the
    // top.
    if (screen->m_presented)
        screen->dismiss(false);
    const bool coversBelow = screen->m_presentationStyle == PresentationStyle::FullScreen;
    screen->beginAppearanceTransition(false, animated);
    if (coversBelow)
        host->beginAppearanceTransition(true, animated);
    QPointer<QQuickItem> weakView(screen->view());
    runTransition(
        this, animated,
        [weakView](double progress) {
            if (weakView)
                weakView->setOpacity(1.0 - progress);
        },
        [weakHost = host->weak_from_this(), screen, coversBelow, weakView,
         completion = std::move(completion)] {
            // The view is hidden and unparented but not deleted; it stays owned by its screen.
            if (weakView) {
                weakView->setVisible(false);
                weakView->setParentItem(nullptr);
            }
            const auto liveHost = weakHost.lock();
            // The slot is cleared only if it still holds this screen, so a presentation made
            // during the fade survives.
            if (liveHost && liveHost->m_presented == screen)
                liveHost->m_presented.reset();
            screen->m_presenting = nullptr;
            screen->endAppearanceTransition();
            if (liveHost && coversBelow)
                liveHost->endAppearanceTransition();
            if (completion)
                completion();
        });
}

bool ScreenController::performBack() {
    QQuickItem* back = outlet("backButton");
    if (!back || !back->isVisible() || !back->isEnabled())
        return false;
    // Emits the item's clicked signal through the meta-object; false when the item has no such
    // method.
    return QMetaObject::invokeMethod(back, "clicked");
}

void ScreenController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        // A second begin in the same direction is ignored, so nested containers may call this
        // freely.
        if (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing)
            return;
        view();
        m_appearance = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing)
            return;
        m_appearance = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    m_transitionAnimated = animated;
    for (ScreenController* child : appearanceChildren())
        child->beginAppearanceTransition(appearing, animated);
}

void ScreenController::endAppearanceTransition() {
    // Only a transition in progress completes; a settled screen still forwards the end to its
    // children.
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_transitionAnimated);
        scheduleLayout();
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_transitionAnimated);
    }
    for (ScreenController* child : appearanceChildren())
        child->endAppearanceTransition();
}

void ScreenController::scheduleLayout() {
    // Merges requests: many size changes in one turn produce a single viewDidLayoutSubviews.
    if (m_layoutScheduled)
        return;
    m_layoutScheduled = true;
    DispatchQueue::main().async([weak = QPointer<ScreenController>(this)] {
        // The QPointer covers deletion before the call runs; the flag clears before the hook, so
        // the hook may schedule again.
        if (!weak)
            return;
        weak->m_layoutScheduled = false;
        if (weak->m_view)
            weak->viewDidLayoutSubviews();
    });
}

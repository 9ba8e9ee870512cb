/*
 * Keeps screens in m_stack and shows the last one inside a clipping container that sizes each
 * child placed in it to itself. Pushes and pops change the stack at once. While the container is
 * on screen they also slide the views and wrap the change in begin and end appearance transitions;
 * off screen they only reparent or hide views. A push asked for while another push is being set up
 * is queued and runs once that push has started.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/Transition.h"

#include <QQuickItem>

NavigationController::NavigationController() : ScreenController() {}

QQuickItem* NavigationController::loadView() {
    auto* container = new QQuickItem;
    container->setClip(true);
    // fitChildren resizes only the screens whose views are still parented to this container.
    connect(container, &QQuickItem::widthChanged, this, &NavigationController::fitChildren);
    connect(container, &QQuickItem::heightChanged, this, &NavigationController::fitChildren);
    return container;
}

void NavigationController::viewDidLoad() {
    // A stack that was set or pushed before the view existed is placed now, top screen only.
    if (!m_stack.isEmpty())
        place(m_stack.last().get());
}

void NavigationController::fitChildren() {
    for (const auto& screen : std::as_const(m_stack))
        if (screen->isViewLoaded() && screen->view()->parentItem() == view())
            screen->view()->setSize(view()->size());
}

void NavigationController::place(ScreenController* screen) {
    // Zeroing the position undoes any slide offset; both pushed and revealed screens go through
    // here.
    QQuickItem* screenView = screen->view();
    screenView->setParentItem(view());
    screenView->setPosition({0, 0});
    screenView->setSize(view()->size());
    screenView->setVisible(true);
}

bool NavigationController::isOnScreen() const {
    return m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing;
}

ScreenController* NavigationController::visibleViewController() const {
    return presentedViewController() ? presentedViewController() : topViewController();
}

QList<ScreenController*> NavigationController::appearanceChildren() const {
    if (m_stack.isEmpty())
        return {};
    return {m_stack.last().get()};
}

void NavigationController::setViewControllers(const QList<std::shared_ptr<ScreenController>>& screens) {
    // The old screens' views are detached before the stack is replaced; no appearance transitions
    // run, and the new top appears without animation.
    for (const auto& screen : std::as_const(m_stack))
        if (screen->isViewLoaded())
            screen->view()->setParentItem(nullptr);
    m_stack = screens;
    for (const auto& screen : std::as_const(m_stack))
        screen->setParentController(this);
    if (isViewLoaded() && !m_stack.isEmpty())
        place(m_stack.last().get());
}

void NavigationController::pushViewController(const std::shared_ptr<ScreenController>& screen,
                                              bool animated) {
    // A screen already on the stack is ignored, so no screen is ever stacked twice.
    if (!screen || m_stack.contains(screen))
        return;
    if (m_settingUpPush) {
        m_waitingPushes.append({screen, animated});
        return;
    }
    m_settingUpPush = true;
    startPush(screen, animated);
    m_settingUpPush = false;
    // Each queued push runs only after the current one has started; a queued push may queue more,
    // and this loop drains those as well.
    while (!m_waitingPushes.isEmpty()) {
        const auto [waiting, waitingAnimated] = m_waitingPushes.takeFirst();
        pushViewController(waiting, waitingAnimated);
    }
}

void NavigationController::startPush(const std::shared_ptr<ScreenController>& screen, bool animated) {
    // Taken before the append, so it is the screen that was on show.
    std::shared_ptr<ScreenController> previous = m_stack.isEmpty() ? nullptr : m_stack.last();
    screen->setParentController(this);
    m_stack.append(screen);
    // Without a view only the stack changes; viewDidLoad places the top screen later.
    if (!isViewLoaded())
        return;
    place(screen.get());
    // Off screen: the previous view is only hidden, with no appearance calls and no slide.
    if (!isOnScreen()) {
        if (previous && previous->isViewLoaded())
            previous->view()->setVisible(false);
        return;
    }
    if (previous)
        previous->beginAppearanceTransition(false, animated);
    screen->beginAppearanceTransition(true, animated);
    // With a width of 400 at progress 0.5, the incoming view is at x 200 and the outgoing one at x
    // -60.
    const double width = view()->width();
    // Guarded pointers let a view destroyed during the animation be skipped.
    QPointer<QQuickItem> incoming(screen->view());
    QPointer<QQuickItem> outgoing(previous ? previous->view() : nullptr);
    runTransition(
        this, animated,
        [incoming, outgoing, width](double progress) {
            if (incoming)
                incoming->setX(width * (1.0 - progress));
            if (outgoing)
                outgoing->setX(-0.3 * width * progress);
        },
        [previous, screen, outgoing] {
            if (outgoing) {
                outgoing->setVisible(false);
                outgoing->setX(0);
            }
            if (previous)
                previous->endAppearanceTransition();
            screen->endAppearanceTransition();
        });
}

std::shared_ptr<ScreenController> NavigationController::popViewController(bool animated) {
    // A stack of zero or one screens returns null, so the root is never popped.
    if (m_stack.size() < 2)
        return nullptr;
    std::shared_ptr<ScreenController> popped = m_stack.takeLast();
    std::shared_ptr<ScreenController> revealed = m_stack.last();
    // Unloaded or off screen: the popped screen is detached at once, with no appearance events.
    if (!isViewLoaded() || !isOnScreen()) {
        if (popped->isViewLoaded())
            popped->view()->setParentItem(nullptr);
        popped->setParentController(nullptr);
        return popped;
    }
    place(revealed.get());
    // Raised so the popped view slides off over the revealed one; the completion puts z back to 0.
    popped->view()->setZ(1);
    popped->beginAppearanceTransition(false, animated);
    revealed->beginAppearanceTransition(true, animated);
    const double width = view()->width();
    QPointer<QQuickItem> outgoing(popped->view());
    QPointer<QQuickItem> incoming(revealed->view());
    runTransition(
        this, animated,
        [incoming, outgoing, width](double progress) {
            if (outgoing)
                outgoing->setX(width * progress);
            if (incoming)
                incoming->setX(-0.3 * width * (1.0 - progress));
        },
        [popped, revealed, outgoing] {
            if (outgoing) {
                outgoing->setParentItem(nullptr);
                outgoing->setVisible(false);
                outgoing->setZ(0);
                outgoing->setX(0);
            }
            popped->endAppearanceTransition();
            revealed->endAppearanceTransition();
            // The parent link is dropped only after both appearance transitions have ended.
            popped->setParentController(nullptr);
        });
    // Returned at once while the slide may still be running; the completion's copy of popped keeps
    // that screen alive until then.
    return popped;
}

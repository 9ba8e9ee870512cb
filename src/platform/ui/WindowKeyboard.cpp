/*
 * Handles the keyboard for one window by finding the layer that keys belong to: the last visible
 * SystemPrompt directly on the overlay layer, else the deepest presented screen, else the screen
 * shown through navigation and tab controllers. beforeItems runs before Qt Quick delivers a key;
 * it moves Tab and Backtab through the focus chain inside that layer and pulls focus into the
 * layer for other keys. afterItems runs on keys no item took and maps Escape, Back or Alt+Left,
 * and Return to escape, back and return actions. Keys whose focus item is in a Qt Quick popup are
 * left to Qt in both.
 */
#include "platform/ui/WindowKeyboard.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenController.h"
#include "platform/ui/SystemPrompt.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
bool isInside(const QQuickItem* layer, const QQuickItem* item) {
    return item && (item == layer || layer->isAncestorOf(item));
}

// Qt Quick's own popups (a file dialog, a menu) keep their keys.
bool isInPopup(const QQuickItem* item) {
    for (; item; item = item->parentItem())
        if (item->inherits("QQuickOverlay") || item->inherits("QQuickPopupItem"))
            return true;
    return false;
}

bool isButton(const QQuickItem* item) {
    return item && item->inherits("QQuickAbstractButton");
}
} // namespace

SystemPrompt* WindowKeyboard::topPrompt() const {
    const QList<SystemPrompt*> prompts =
        m_window.overlayLayer()->findChildren<SystemPrompt*>(Qt::FindDirectChildrenOnly);
    // Walks from the last child, so the most recently added visible prompt wins and hidden ones
    // are skipped.
    for (auto it = prompts.crbegin(); it != prompts.crend(); ++it)
        if ((*it)->item() && (*it)->item()->isVisible())
            return *it;
    return nullptr;
}

ScreenController* WindowKeyboard::topPresented() const {
    ScreenController* screen = m_window.rootViewController();
    // Null when nothing is presented, so callers fall through to the shown screen.
    if (!screen || !screen->presentedViewController())
        return nullptr;
    while (screen->presentedViewController())
        screen = screen->presentedViewController();
    return screen;
}

ScreenController* WindowKeyboard::shownScreen() const {
    ScreenController* screen = m_window.rootViewController();
    // Descends into a navigation's top screen or a tab's selected screen until neither applies, so
    // tabs holding navigation stacks end at the screen actually showing; a null root returns null.
    for (;;) {
        if (auto* navigation = qobject_cast<NavigationController*>(screen);
            navigation && navigation->topViewController())
            screen = navigation->topViewController();
        else if (auto* tabs = qobject_cast<TabBarController*>(screen); tabs && tabs->selectedViewController())
            screen = tabs->selectedViewController();
        else
            return screen;
    }
}

QQuickItem* WindowKeyboard::topLayer() const {
    if (SystemPrompt* prompt = topPrompt())
        return prompt->item();
    if (ScreenController* presented = topPresented())
        return presented->keyboardArea();
    ScreenController* shown = shownScreen();
    // The isViewLoaded check keeps the keyboard area from building a view that was never loaded.
    return shown && shown->isViewLoaded() ? shown->keyboardArea() : nullptr;
}

bool WindowKeyboard::moveFocus(bool forward) {
    QQuickItem* layer = topLayer();
    if (!layer)
        return false;
    QQuickItem* from = m_window.quickWindow()->activeFocusItem();
    // With focus outside the layer, for example under an alert, the walk starts from the layer
    // itself.
    if (!isInside(layer, from))
        from = layer;
    // The window's focus chain, walked until it comes back into the layer; it wraps round at its end.
    QQuickItem* next = from;
    // At most 10000 steps, so the walk ends even if the chain never comes back to its start.
    for (int step = 0; step < 10000; ++step) {
        next = next->nextItemInFocusChain(forward);
        if (!next || next == from)
            break;
        if (next != layer && isInside(layer, next)) {
            next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    return true; // with nothing to reach in the layer, Tab stays where it is
}

// False with nothing on top, so afterItems can fall back to the shown screen.
bool WindowKeyboard::backOut() {
    if (SystemPrompt* prompt = topPrompt())
        return prompt->performEscape();
    if (ScreenController* presented = topPresented())
        return presented->performEscape();
    return false;
}

bool WindowKeyboard::beforeItems(QKeyEvent* event) {
    QQuickItem* focused = m_window.quickWindow()->activeFocusItem();
    if (isInPopup(focused))
        return false;
    // Shift is masked out so Shift+Tab counts, but the direction still reads Shift: Backtab, or
    // Tab with Shift, moves backwards, while Ctrl+Tab is left alone.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && modifiers == Qt::NoModifier)
        return moveFocus(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    // Keys go to what is on top: a control left focused beneath an alert must not be pressed by Space.
    QQuickItem* layer = topLayer();
    if (layer && !isInside(layer, focused))
        layer->forceActiveFocus(Qt::OtherFocusReason);
    // Returns false even after moving focus, so the key still reaches the items.
    return false;
}

bool WindowKeyboard::afterItems(QKeyEvent* event) {
    if (isInPopup(m_window.quickWindow()->activeFocusItem()))
        return false;
    // Shift is not masked here, so Shift+Escape and Shift+Return are left unhandled.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        if (backOut())
            return true;
        ScreenController* shown = shownScreen();
        return shown && shown->performEscape();
    }
    if (key == Qt::Key_Back || (key == Qt::Key_Left && modifiers == Qt::AltModifier)) {
        // With a prompt or presented screen on top, Back closes that instead of going back in the
        // screen beneath it.
        if (topPrompt() || topPresented())
            return backOut();
        ScreenController* shown = shownScreen();
        return shown && shown->performBack();
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        QQuickItem* focused = m_window.quickWindow()->activeFocusItem();
        // Only a button reached by keyboard, shown by visualFocus, is clicked, and the result is
        // whether the clicked signal was invoked.
        if (isButton(focused) && focused->property("visualFocus").toBool() && focused->isEnabled())
            return QMetaObject::invokeMethod(focused, "clicked");
        // With a prompt up, Return is left unhandled here rather than reaching the presented
        // screen.
        if (topPrompt())
            return false;
        ScreenController* presented = topPresented();
        return presented && presented->performReturn();
    }
    return false;
}

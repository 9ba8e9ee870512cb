#pragma once

class QKeyEvent;
class QQuickItem;
class ScreenController;
class SystemPrompt;
class Window;

// The keyboard habits of a desktop window over our screens. Tab and Shift+Tab go round the controls of what
// is on top (a prompt, else the top presented screen, else the shown screen) and never beneath it; Escape
// backs out of what is on top as its cancel does; Back and Alt+Left close it too, or else leave the shown
// screen through its back action; Enter presses the focused button, or answers an alert with its default
// button. Keys the items take themselves (typing, a grid's own Escape) stay theirs.
class WindowKeyboard final {
public:
    explicit WindowKeyboard(Window& window) : m_window(window) {}

    // Before the items see the key; returns whether it was used up.
    bool beforeItems(QKeyEvent* event);
    // A key no item took; returns whether it was used.
    bool afterItems(QKeyEvent* event);

    // What keys go to and Tab stays inside (the focus ring shows nowhere else).
    QQuickItem* topLayer() const;

private:
    SystemPrompt* topPrompt() const;
    ScreenController* topPresented() const;
    ScreenController* shownScreen() const;
    bool moveFocus(bool forward);
    bool backOut();

    Window& m_window;
};

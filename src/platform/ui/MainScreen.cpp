/*
 * Takes the key window's size as the screen, with its origin at zero, and the phone size when
 * there is no window; orientation compares that height with that width.
 */
#include "platform/ui/MainScreen.h"

#include "platform/ui/UiContext.h"
#include "platform/ui/Window.h"

#include <QQuickWindow>

QRectF MainScreen::bounds() {
    const Window* window = UiContext::shared().keyWindow();
    const QSize size = window ? window->quickWindow()->size() : Window::phoneSize;
    return QRectF(QPointF(0, 0), QSizeF(size));
}

InterfaceOrientation MainScreen::orientation() {
    const QRectF screen = bounds();
    return screen.height() >= screen.width() ? InterfaceOrientation::Portrait
                                             : InterfaceOrientation::Landscape;
}

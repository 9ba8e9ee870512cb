/*
 * Lists the scene's windows, leaving out entries whose QPointer went null.
 */
#include "platform/ui/WindowScene.h"

#include "platform/ui/Window.h"

QList<Window*> WindowScene::windows() const {
    QList<Window*> live;
    for (const auto& window : m_windows)
        if (window)
            live << window;
    return live;
}

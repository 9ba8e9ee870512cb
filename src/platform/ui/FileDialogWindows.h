#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Finds the window Qt Quick draws for a file dialog of its own making (a native dialog has none), so a scene
// can fit it to the screen. Qt keeps that window under the dialog or under the window it opens in, and in
// the latter case leaves it there when the dialog goes: it is made to go with the dialog.
class FileDialogWindows final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    FileDialogWindows() = default;

    // The open window of `dialog`, shown in `host`'s window; null when there is none.
    Q_INVOKABLE QObject* openWindow(QObject* dialog, QQuickItem* host) const;
};

#pragma once

#include "platform/pickers/LibraryFileChooser.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQuickItem;

// The photo grid's link back: hears its answer once, takes the grid away and passes the answer on. It lives
// in the grid, so a grid torn down with the screen that asked answers nothing: that screen is gone too.
class PhotoLibrarySession final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the photo library for each choice")
public:
    PhotoLibrarySession(LibraryFileChooser::Choice done, QQuickItem* grid);

    // Where the grid's cell shows the file: decoded by the loader's checked path at the cell's size.
    Q_INVOKABLE QUrl pictureSource(const QString& path) const;
    // A photo of the grid.
    Q_INVOKABLE void choose(const QString& path);
    // A file from the file dialog.
    Q_INVOKABLE void chooseFile(const QUrl& file);
    Q_INVOKABLE void cancel();

private:
    void finish(const std::optional<QString>& path);

    LibraryFileChooser::Choice m_done;
    QQuickItem* m_grid;
};

/*
 * Links a photo grid to the caller's callback. choose, chooseFile and cancel all lead into finish,
 * which answers only once and removes the grid. openFileDialogWindow finds a visible Qt Quick file
 * dialog window among the dialog's own descendants or the window's direct children.
 */
#include "platform/ui/PhotoLibrarySession.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

PhotoLibrarySession::PhotoLibrarySession(LibraryFileChooser::Choice done, QQuickItem* grid)
    : QObject(grid), m_done(std::move(done)), m_grid(grid) {}

void PhotoLibrarySession::choose(const QString& path) {
    finish(path.isEmpty() ? std::nullopt : std::optional(path));
}

void PhotoLibrarySession::chooseFile(const QUrl& file) {
    finish(file.isLocalFile() ? std::optional(file.toLocalFile()) : std::nullopt);
}

void PhotoLibrarySession::cancel() {
    finish(std::nullopt);
}

QObject* PhotoLibrarySession::openFileDialogWindow(QObject* dialog) const {
    if (!dialog)
        return nullptr;
    QList<QObject*> parts = dialog->findChildren<QObject*>();
    const qsizetype dialogsOwn = parts.size();
    if (QQuickWindow* window = m_grid->window())
        parts += window->findChildren<QObject*>(Qt::FindDirectChildrenOnly);
    // The search runs from the end, so the window's children are checked before the dialog's, and
    // the last visible match wins.
    const auto sheet = std::find_if(parts.rbegin(), parts.rend(), [](QObject* part) {
        return part->inherits("QQuickFileDialogImpl") && part->property("visible").toBool();
    });
    if (sheet == parts.rend())
        return nullptr;
    // If the dialog owns 3 objects and the window adds 2, a match at index 3 or 4 gives a distance
    // of 4 or 5, more than 3, so it belongs to the window and is tied to the dialog's destruction.
    if (std::distance(parts.begin(), sheet.base()) > dialogsOwn)
        connect(dialog, &QObject::destroyed, *sheet, &QObject::deleteLater, Qt::UniqueConnection);
    return *sheet;
}

void PhotoLibrarySession::finish(const std::optional<QString>& path) {
    if (!m_done)
        return;
    // Clearing the callback before calling it makes any later or nested call return early.
    LibraryFileChooser::Choice done = std::move(m_done);
    m_done = nullptr;
    m_grid->setVisible(false);
    // Deleted later, so this session, a child of the grid, survives until done returns.
    m_grid->deleteLater();
    done(path);
}

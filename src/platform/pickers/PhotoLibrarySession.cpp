/*
 * Turns the grid's QML calls into one answer for the chooser's caller. choose and chooseFile map
 * an empty path or a non-local URL to none. finish passes on only the first answer and drops any
 * later ones.
 */
#include "platform/pickers/PhotoLibrarySession.h"

#include "platform/pickers/PhotoCellProvider.h"

#include <QQuickItem>

PhotoLibrarySession::PhotoLibrarySession(LibraryFileChooser::Choice done, QQuickItem* grid)
    : QObject(grid), m_done(std::move(done)), m_grid(grid) {}

QUrl PhotoLibrarySession::pictureSource(const QString& path) const {
    return PhotoCellProvider::sourceFor(path);
}

void PhotoLibrarySession::choose(const QString& path) {
    finish(path.isEmpty() ? std::nullopt : std::optional(path));
}

void PhotoLibrarySession::chooseFile(const QUrl& file) {
    finish(file.isLocalFile() ? std::optional(file.toLocalFile()) : std::nullopt);
}

void PhotoLibrarySession::cancel() {
    finish(std::nullopt);
}

// m_done is cleared before the grid is hidden and deleted, so a call made during `done`, or after
// it, finds it empty and returns.
void PhotoLibrarySession::finish(const std::optional<QString>& path) {
    if (!m_done)
        return;
    LibraryFileChooser::Choice done = std::move(m_done);
    m_done = nullptr;
    m_grid->setVisible(false);
    m_grid->deleteLater();
    done(path);
}

/*
 * Shows the photo library grid for one choice. It finds a host item (the caller's, or else the key
 * window's presentation layer) and loads the PhotoLibrary scene. The scene gets a PhotoFolderModel
 * of the Pictures folder and a PhotoLibrarySession that carries the caller's `done`. Both failure
 * paths (no host, a scene that will not load) answer none through the main queue. On success the
 * session answers when the user picks or cancels. The grid is parented to the host, so it goes
 * away with the screen that asked.
 */
#include "platform/core/DispatchQueue.h"
#include "platform/media/PhotoFolderModel.h"
#include "platform/pickers/LibraryFileChooser.h"
#include "platform/pickers/PhotoCellProvider.h"
#include "platform/pickers/PhotoLibrarySession.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiLogging.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace {
const QUrl libraryScene(QStringLiteral("qrc:/qt/qml/Glyphora/Platform/Pickers/PhotoLibrary.qml"));

// Posts the answer to the main queue instead of calling it at once, so `done` never runs before
// chooseImage has returned.
void answerLater(LibraryFileChooser::Choice done, std::optional<QString> path) {
    DispatchQueue::main().async([done = std::move(done), path = std::move(path)] { done(path); });
}

} // namespace

std::shared_ptr<LibraryFileChooser> LibraryFileChooser::makeReal() {
    return std::make_shared<PhotoGridLibraryChooser>();
}

// A system with no Pictures directory on disk gets the home folder, for both the grid and the file
// dialog.
QString PhotoGridLibraryChooser::picturesFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QDir(pictures).exists() ? pictures : QDir::homePath();
}

// Only formats the image reader reports as readable become globs; for example "png" becomes
// "*.png".
QStringList PhotoGridLibraryChooser::imageNamePatterns() {
    QStringList patterns;
    for (const QByteArray& suffix : QImageReader::supportedImageFormats())
        if (suffix != "svg" && suffix != "svgz") // drawings, not pictures
            patterns << QStringLiteral("*.") + QString::fromLatin1(suffix);
    return patterns;
}

// For example, the patterns "*.png" and "*.jpg" give "Images (*.png *.jpg)".
QString PhotoGridLibraryChooser::imageNameFilter() {
    return QStringLiteral("Images (%1)").arg(imageNamePatterns().join(QLatin1Char(' ')));
}

void PhotoGridLibraryChooser::chooseImage(QQuickItem* over, Choice done) {
    QQuickItem* host = over;
    if (!host)
        if (Window* window = UiContext::shared().keyWindow())
            host = window->presentationLayer();
    if (!host) {
        answerLater(std::move(done), std::nullopt);
        return;
    }
    QQmlEngine& engine = UiContext::shared().qmlEngine();
    PhotoCellProvider::installIn(engine);
    QQmlComponent component(&engine, libraryScene);
    // beginCreate rather than create: the initial properties and the parent must be set before the
    // scene completes.
    QObject* made = component.isError() ? nullptr : component.beginCreate(engine.rootContext());
    auto* grid = qobject_cast<QQuickItem*>(made);
    if (!grid) {
        qCWarning(lcUi, "Photo library failed to load: %s", qPrintable(component.errorString()));
        // A creation that was begun is completed before its object is deleted.
        if (made)
            component.completeCreate();
        delete made;
        answerLater(std::move(done), std::nullopt);
        return;
    }
    // C++ ownership keeps the engine's garbage collector off the grid; the host parent and the
    // session's deleteLater decide when it goes.
    QQmlEngine::setObjectOwnership(grid, QQmlEngine::CppOwnership);
    // The model and the session are children of the grid, so they are deleted with it.
    auto* photos = new PhotoFolderModel(picturesFolder(), imageNamePatterns(), grid);
    component.setInitialProperties(
        grid, {{QStringLiteral("session"),
                QVariant::fromValue<QObject*>(new PhotoLibrarySession(std::move(done), grid))},
               {QStringLiteral("photos"), QVariant::fromValue<QObject*>(photos)},
               {QStringLiteral("folder"), QUrl::fromLocalFile(picturesFolder())},
               {QStringLiteral("nameFilters"), QStringList{imageNameFilter()}}});
    grid->setParent(host); // goes away with the screen that asked
    grid->setParentItem(host);
    component.completeCreate();
    // Filling the model starts only once the scene is complete.
    photos->reload();
}

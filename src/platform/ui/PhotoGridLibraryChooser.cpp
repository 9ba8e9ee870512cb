#include "platform/core/DispatchQueue.h"
#include "platform/core/ReplaceableService.h"
#include "platform/media/PhotoFolderModel.h"
#include "platform/ui/LibraryFileChooser.h"
#include "platform/ui/UiContext.h"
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
const QUrl libraryScene(QStringLiteral("qrc:/resources/platform/PhotoLibrary.qml"));

using SharedChooser = ReplaceableService<LibraryFileChooser, PhotoGridLibraryChooser>;

void answerLater(LibraryFileChooser::Choice done, std::optional<QString> path) {
    DispatchQueue::main().async([done = std::move(done), path = std::move(path)] { done(path); });
}

// The photo grid's link back: hears its answer once, takes the grid away and passes the answer on. It lives
// in the grid, so a grid torn down with the screen that asked answers nothing: that screen is gone too.
class PhotoLibrarySession final : public QObject {
    Q_OBJECT
public:
    PhotoLibrarySession(LibraryFileChooser::Choice done, QQuickItem* grid)
        : QObject(grid), m_done(std::move(done)), m_grid(grid) {}

    // A photo of the grid.
    Q_INVOKABLE void choose(const QString& path) {
        finish(path.isEmpty() ? std::nullopt : std::optional(path));
    }
    // A file from the file dialog.
    Q_INVOKABLE void chooseFile(const QUrl& file) {
        finish(file.isLocalFile() ? std::optional(file.toLocalFile()) : std::nullopt);
    }
    Q_INVOKABLE void cancel() { finish(std::nullopt); }

    // The open window of a file dialog made in Qt Quick (none for a native dialog), so the grid can size it
    // to the screen and have it take the grid's colours. Qt keeps it under the dialog or under the window,
    // and in the latter case leaves it there when the dialog goes: it is made to go with the dialog.
    Q_INVOKABLE QObject* openFileDialogWindow(QObject* dialog) const {
        if (!dialog)
            return nullptr;
        QList<QObject*> parts = dialog->findChildren<QObject*>();
        const qsizetype dialogsOwn = parts.size();
        if (QQuickWindow* window = m_grid->window())
            parts += window->findChildren<QObject*>(Qt::FindDirectChildrenOnly);
        const auto sheet = std::find_if(parts.rbegin(), parts.rend(), [](QObject* part) {
            return part->inherits("QQuickFileDialogImpl") && part->property("visible").toBool();
        });
        if (sheet == parts.rend())
            return nullptr;
        if (std::distance(parts.begin(), sheet.base()) > dialogsOwn)
            connect(dialog, &QObject::destroyed, *sheet, &QObject::deleteLater, Qt::UniqueConnection);
        return *sheet;
    }

private:
    void finish(const std::optional<QString>& path) {
        if (!m_done)
            return;
        LibraryFileChooser::Choice done = std::move(m_done);
        m_done = nullptr;
        m_grid->setVisible(false);
        m_grid->deleteLater();
        done(path);
    }

    LibraryFileChooser::Choice m_done;
    QQuickItem* m_grid;
};
} // namespace

LibraryFileChooser& LibraryFileChooser::shared() {
    return SharedChooser::get();
}

void LibraryFileChooser::setShared(std::shared_ptr<LibraryFileChooser> chooser) {
    SharedChooser::set(std::move(chooser));
}

QString PhotoGridLibraryChooser::picturesFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QDir(pictures).exists() ? pictures : QDir::homePath();
}

QStringList PhotoGridLibraryChooser::imageNamePatterns() {
    QStringList patterns;
    for (const QByteArray& suffix : QImageReader::supportedImageFormats())
        if (suffix != "svg" && suffix != "svgz") // drawings, not pictures
            patterns << QStringLiteral("*.") + QString::fromLatin1(suffix);
    return patterns;
}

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
    QQmlComponent component(&engine, libraryScene);
    QObject* made = component.isError() ? nullptr : component.beginCreate(engine.rootContext());
    auto* grid = qobject_cast<QQuickItem*>(made);
    if (!grid) {
        qWarning("Photo library failed to load: %s", qPrintable(component.errorString()));
        if (made)
            component.completeCreate();
        delete made;
        answerLater(std::move(done), std::nullopt);
        return;
    }
    QQmlEngine::setObjectOwnership(grid, QQmlEngine::CppOwnership);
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
    photos->reload();
}

#include "PhotoGridLibraryChooser.moc"

/*
 * Implements the shared library chooser with a QML file dialog. shared() creates the dialog
 * chooser on first use unless a replacement was installed. chooseImage loads the dialog scene with
 * its folder, filter and parent window, then opens it. A DialogAnswer handed to the scene receives
 * chosen or cancelled and forwards the result once. It then schedules the dialog, and itself as
 * the dialog's child, for deletion.
 */
#include "platform/Application.h"
#include "platform/LibraryFileChooser.h"

#include <QDir>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUrl>

namespace {
const QUrl dialogScene(QStringLiteral("qrc:/resources/platform/LibraryFileDialog.qml"));

std::shared_ptr<LibraryFileChooser>& installed() {
    // Stays empty until shared or setShared fills it.
    static std::shared_ptr<LibraryFileChooser> chooser;
    return chooser;
}

// Hears the dialog's answer once and passes it on; goes away with the dialog.
class DialogAnswer final : public QObject {
    Q_OBJECT
public:
    explicit DialogAnswer(LibraryFileChooser::Choice done) : m_done(std::move(done)) {}

    Q_INVOKABLE void chosen(const QUrl& file) {
        // A URL that is not a local file counts as a cancel.
        finish(file.isLocalFile() ? std::optional(file.toLocalFile()) : std::nullopt);
    }
    Q_INVOKABLE void cancelled() { finish(std::nullopt); }

private:
    void finish(const std::optional<QString>& path) {
        if (!m_done)
            return;
        // The callback is moved out and cleared before it runs, so a second answer, even one
        // raised from inside the callback, finds nothing to call.
        LibraryFileChooser::Choice done = std::move(m_done);
        m_done = nullptr;
        // deleteLater lets the dialog finish emitting before it and this child object are deleted.
        if (parent())
            parent()->deleteLater();
        done(path);
    }

    LibraryFileChooser::Choice m_done;
};
} // namespace

LibraryFileChooser& LibraryFileChooser::shared() {
    if (!installed())
        installed() = std::make_shared<FileDialogLibraryChooser>();
    return *installed();
}

void LibraryFileChooser::setShared(std::shared_ptr<LibraryFileChooser> chooser) {
    installed() = std::move(chooser);
}

QString FileDialogLibraryChooser::picturesFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder when the platform's pictures folder does not exist.
    return QDir(pictures).exists() ? pictures : QDir::homePath();
}

QString FileDialogLibraryChooser::imageNameFilter() {
    QStringList patterns;
    for (const QByteArray& suffix : QImageReader::supportedImageFormats())
        if (suffix != "svg" && suffix != "svgz") // drawings, not pictures
            patterns << QStringLiteral("*.") + QString::fromLatin1(suffix);
    return QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
}

void FileDialogLibraryChooser::chooseImage(QQuickItem* over, Choice done) {
    auto* answer = new DialogAnswer(std::move(done));
    QQmlComponent component(&Application::shared().qmlEngine(), dialogScene);
    QObject* dialog = component.isError()
                          ? nullptr
                          : component.createWithInitialProperties(
                                {{QStringLiteral("answer"), QVariant::fromValue<QObject*>(answer)},
                                 {QStringLiteral("currentFolder"), QUrl::fromLocalFile(picturesFolder())},
                                 {QStringLiteral("nameFilters"), QStringList{imageNameFilter()}},
                                 {QStringLiteral("parentWindow"),
                                  QVariant::fromValue<QObject*>(over ? over->window() : nullptr)}});
    if (!dialog) {
        qWarning("Library dialog failed to load: %s", qPrintable(component.errorString()));
        // The callback still runs, with no path, so the caller hears back even when the scene
        // fails to load.
        answer->cancelled();
        delete answer;
        return;
    }
    // Keeps the QML engine from collecting the dialog; the object tree and deleteLater decide its
    // lifetime instead.
    QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);
    answer->setParent(dialog);
    if (over)
        dialog->setParent(over); // goes away with the picker that asked
    QMetaObject::invokeMethod(dialog, "open");
}

#include "FileDialogLibraryChooser.moc"

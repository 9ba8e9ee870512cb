#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

// How the photo library lets the user pick one picture: a file from the user's pictures. One real
// implementation (a grid of the user's photos); tests may install a double that makes the choice.
class LibraryFileChooser {
public:
    // The chosen file's path; none when the user cancelled.
    using Choice = std::function<void(const std::optional<QString>& path)>;

    virtual ~LibraryFileChooser() = default;

    // The photo grid: what Services::get<LibraryFileChooser>() gives unless overridden.
    static std::shared_ptr<LibraryFileChooser> makeReal();

    // Asks for one image file over `over` (the screen that asks); `done` is called once, later.
    virtual void chooseImage(QQuickItem* over, Choice done) = 0;

protected:
    LibraryFileChooser() = default;
    Q_DISABLE_COPY_MOVE(LibraryFileChooser)
};

// The user's Pictures folder as a grid of square thumbnails, newest first, images only, over the screen that
// asked; a tap chooses, Cancel chooses none, and Browse… opens a file dialog for pictures kept elsewhere.
class PhotoGridLibraryChooser final : public LibraryFileChooser {
public:
    PhotoGridLibraryChooser() = default;
    void chooseImage(QQuickItem* over, Choice done) override;

    // The folder the grid shows and the file dialog opens in: Pictures, or the home folder without one.
    static QString picturesFolder();
    // The picture files' globs ("*.png", "*.jpg", ...), and the file dialog's filter built from them
    // ("Images (*.png *.jpg ...)").
    static QStringList imageNamePatterns();
    static QString imageNameFilter();
};

#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

// How the photo library lets the user pick one picture: a file from the user's pictures. One real
// implementation (a file dialog); tests may install a double that makes the choice.
class LibraryFileChooser {
public:
    // The chosen file's path; none when the user cancelled.
    using Choice = std::function<void(const std::optional<QString>& path)>;

    virtual ~LibraryFileChooser() = default;

    static LibraryFileChooser& shared();
    // Installs a replacement for shared(); an empty pointer puts the file dialog back.
    static void setShared(std::shared_ptr<LibraryFileChooser> chooser);

    // Asks for one image file over the window that shows `over`; `done` is called once, later.
    virtual void chooseImage(QQuickItem* over, Choice done) = 0;

protected:
    LibraryFileChooser() = default;
    Q_DISABLE_COPY_MOVE(LibraryFileChooser)
};

// A file dialog opened on the user's Pictures folder that shows image files only.
class FileDialogLibraryChooser final : public LibraryFileChooser {
public:
    FileDialogLibraryChooser() = default;
    void chooseImage(QQuickItem* over, Choice done) override;

    // The folder the dialog opens in, and its filter ("Images (*.png *.jpg ...)").
    static QString picturesFolder();
    static QString imageNameFilter();
};

/*
 * Runs the capture panel and the path from its buttons to a picture on the text screen. The add
 * and cross buttons (and Escape) show or hide the panel; the camera and gallery buttons hide it
 * and go through checkPermission. For the camera, checkPermission looks at the authorization
 * status: it asks for access (the answer goes to cameraAccessResult), logs, shows the denied
 * alert, or queues openCamera on the main queue. For the gallery it queues openGallery. Each
 * picker has this screen as its delegate, and imagePickerControllerDidFinishPicking pushes the
 * text screen and then closes the picker.
 */
#include "scans/home/ViewController.h"

#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/media/Image.h"
#include "platform/pickers/CameraAuthorization.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "scans/home/PermissionAlert.h"
#include "scans/text/TextViewController.h"

#include <QQuickItem>

namespace {
// checkPermission compares the text it is given with these words, so any other text is rejected as
// an invalid type.
const QString cameraWord = QStringLiteral("Camera");
const QString galleryWord = QStringLiteral("Gallery");
} // namespace

void ViewController::addBtn(QObject*) {
    setBottomViewHidden(false);
}

void ViewController::crossBtn(QObject*) {
    setBottomViewHidden(true);
}

// Escape is used only while the panel is visible; false tells the caller the key was not used
// here.
bool ViewController::performEscape() {
    if (!m_bottomView || !m_bottomView->isVisible())
        return false;
    crossBtn(nullptr);
    return true;
}

QQuickItem* ViewController::keyboardArea() {
    // While the panel is up, keyboard handling is kept inside it; otherwise the whole view takes
    // the keyboard.
    return m_bottomView && m_bottomView->isVisible() ? m_bottomView.data() : view();
}

void ViewController::cameraBtn(QObject*) {
    // The panel is closed before the check, so it is hidden whichever way the permission turns
    // out.
    setBottomViewHidden(true);
    checkPermission(this, cameraWord);
}

void ViewController::GalleryBtn(QObject*) {
    setBottomViewHidden(true);
    checkPermission(this, galleryWord);
}

void ViewController::checkPermission(ScreenController* controller, const QString& type) {
    // The async tasks and the access callback capture this shared pointer, which keeps the screen
    // alive until they run.
    const std::shared_ptr<ViewController> screen = self();
    if (type == cameraWord) {
        using Status = CameraAuthorization::Status;
        switch (CameraAuthorization::authorizationStatus()) {
        case Status::NotDetermined:
            CameraAuthorization::requestAccess(
                [screen](bool granted) { cameraAccessResult(granted, screen); });
            break;
        case Status::Restricted:
            Console::line(QStringLiteral("Restricted, device owner must approve"));
            break;
        case Status::Denied:
            Console::line(QStringLiteral("Denied, request permission from settings"));
            // The alert is shown over this screen, not over `controller`.
            showPermissionDeniedAlert(this);
            break;
        case Status::Authorized:
            // Even when access is already granted, the camera opens from a queued main task, so
            // the console line is printed before the picker appears.
            DispatchQueue::main().async([screen] { openCamera(screen); });
            Console::line(QStringLiteral("Authorized, proceed"));
            break;
        default:
            Console::line(QStringLiteral("unknown"));
            break;
        }
    } else if (type == galleryWord) {
        // A null controller makes this screen the presenter; the picker's delegate is this screen
        // in both cases.
        const std::shared_ptr<ScreenController> presenter =
            controller ? controller->sharedFromThis() : screen;
        DispatchQueue::main().async([screen, presenter] { openGallery(screen, presenter); });
    } else {
        Console::line(QStringLiteral("Invalid type"));
    }
}

void cameraAccessResult(bool granted, const std::shared_ptr<ViewController>& screen) {
    // Runs on the platform's queue: only the console line is written here.
    if (!granted) {
        Console::line(QStringLiteral("Permission denied"));
        return;
    }
    // The picker is presented from a main-queue task, never from this callback's thread.
    DispatchQueue::main().async([screen] { openCamera(screen); });
    Console::line(QStringLiteral("Permission granted, proceed"));
}

void openCamera(const std::shared_ptr<ViewController>& screen) {
    // Nothing happens, and nothing is logged, when the screen is gone or the device has no camera
    // source.
    if (!screen || !ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera))
        return;
    auto picker = ScreenController::create<ImagePickerController>();
    picker->setAllowsEditing(true);
    picker->setDelegate(screen.get());
    picker->setSourceType(ImagePickerController::SourceType::Camera);
    picker->setShowsCameraControls(true);
    // The camera is limited to still images.
    picker->setMediaTypes({ImagePickerController::imageTypeIdentifier});
    screen->present(picker, true);
}

void openGallery(const std::shared_ptr<ViewController>& delegate,
                 const std::shared_ptr<ScreenController>& presenter) {
    if (!delegate || !presenter)
        return;
    auto picker = ScreenController::create<ImagePickerController>();
    picker->setAllowsEditing(true);
    picker->setDelegate(delegate.get());
    picker->setSourceType(ImagePickerController::SourceType::PhotoLibrary);
    picker->setMediaTypes({QStringLiteral("public.image")});
    presenter->present(picker, true);
}

void ViewController::imagePickerControllerDidFinishPicking(ImagePickerController* picker,
                                                           const QVariantMap& info) {
    // Only the picture as taken goes on: a crop made in the editing step never reaches the text screen.
    const auto original = info.value(ImagePickerController::originalImageKey).value<std::shared_ptr<Image>>();
    // Without an original image or a storyboard, nothing is pushed, but the picker is still
    // dismissed.
    if (original && storyboard()) {
        if (const auto text =
                storyboard()->instantiate<TextViewController>(QStringLiteral("TextViewController"))) {
            text->setSelectImage(original);
            if (NavigationController* navigation = navigationController())
                navigation->pushViewController(text, false);
        }
    }
    if (!picker)
        return;
    // The picker is dismissed one second later on the main queue; the captured shared pointer
    // keeps it alive until then.
    DispatchQueue::main().asyncAfter(1.0, [closing = picker->sharedFromThis()] { closing->dismiss(true); });
}

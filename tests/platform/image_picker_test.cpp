/*
 * Exercises ImagePickerController on a window with a navigation stack. It covers camera capture
 * through FakeCamera, library picks through FakeChooser, the real camera and file dialog where
 * this machine allows, and the camera permission prompt with its settings page. PickerStage builds
 * the window, presents pickers and clears the shared camera and chooser when it ends. Receiver
 * records each delivery and dismisses the picker. Progress is read from picker->stage() ("camera",
 * "library", "edit") and message(), while drainMainQueue and waitUntil let queued work run.
 */
#include "CaptureDoubles.h"
#include "TestSupport.h"

#include "platform/Application.h"
#include "platform/CameraAccessPrompt.h"
#include "platform/CameraAuthorization.h"
#include "platform/CameraDevice.h"
#include "platform/DispatchQueue.h"
#include "platform/ImagePickerController.h"
#include "platform/LibraryFileChooser.h"
#include "platform/NavigationController.h"
#include "platform/QtCameraDevice.h"
#include "platform/SettingsPageViewController.h"
#include "platform/Storyboard.h"
#include "platform/Window.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes down what the picker hands over.
class Receiver final : public QObject, public ImagePickerControllerDelegate {
public:
    // Each info map handed over, in order of delivery.
    QList<QVariantMap> picked;
    void imagePickerControllerDidFinishPicking(ImagePickerController* picker,
                                               const QVariantMap& info) override {
        picked << info;
        // The picker is dismissed without animation, so it leaves the navigation's presented slot,
        // which the library test waits on.
        picker->dismiss(false);
    }
};

// Builds a 400x200 white image whose bottom-right quarter (x 200–399, y 100–199) is qRgb(200, 0,
// 0), so a crop of that quarter is plain red and easy to tell apart.
QImage quarters() {
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 100; y < 200; ++y)
        for (int x = 200; x < 400; ++x)
            image.setPixel(x, y, qRgb(200, 0, 0));
    return image;
}

struct PickerStage {
    // As the first member it is destroyed last, so the window, navigation and receiver all go
    // before the temporary home does.
    TemporaryAppHome home;
    std::unique_ptr<Window> window = std::make_unique<Window>();
    std::shared_ptr<NavigationController> navigation = Storyboard::adopt(new NavigationController);
    Receiver receiver;

    PickerStage() {
        navigation->setViewControllers({Storyboard::adopt(new ScreenController)});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // Lets the work queued by presenting the window run before a test acts on it.
        drainMainQueue();
    }
    ~PickerStage() {
        drainMainQueue();
        // Clears the fakes a test installed, so the next test starts without them.
        CameraDevice::setShared({});
        LibraryFileChooser::setShared({});
    }
    std::shared_ptr<ImagePickerController> present(ImagePickerController::SourceType source) {
        auto picker = Storyboard::adopt(new ImagePickerController);
        // With editing allowed, a taken or chosen photo passes through the "edit" stage before it
        // is delivered.
        picker->setAllowsEditing(true);
        picker->setDelegate(&receiver);
        picker->setSourceType(source);
        navigation->present(picker, false);
        drainMainQueue();
        return picker;
    }
};

} // namespace

TEST(ImagePicker, TheCameraTakesAPhotoAndTheCropStepDeliversItBesideTheCrop) {
    PickerStage stage;
    auto camera = std::make_shared<FakeCamera>();
    camera->photo = quarters();
    CameraDevice::setShared(camera);
    ASSERT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera));
    auto picker = stage.present(ImagePickerController::SourceType::Camera);
    EXPECT_EQ(picker->stage(), "camera");
    picker->takePicture();
    // takePicture completes later, so the test waits for the edit stage rather than checking at
    // once.
    ASSERT_TRUE(waitUntil([&] { return picker->stage() == "edit"; }));
    // retake goes back to the camera stage at once, since the next line checks it without waiting.
    picker->retake();
    EXPECT_EQ(picker->stage(), "camera");
    picker->takePicture();
    ASSERT_TRUE(waitUntil([&] { return picker->stage() == "edit"; }));
    // The rect is in fractions of the image. On 400x200 it gives x = 0.5*400 = 200, y = 0.5*200 =
    // 100, width 200 and height 100, which match the crop rect and edited size below.
    picker->usePhoto(QRectF(0.5, 0.5, 0.5, 0.5));
    ASSERT_EQ(stage.receiver.picked.size(), 1);
    const QVariantMap info = stage.receiver.picked.first();
    // The original is delivered uncropped next to the edited image.
    EXPECT_EQ(info.value(ImagePickerController::originalImageKey).value<QImage>(), quarters());
    const QImage edited = info.value(ImagePickerController::editedImageKey).value<QImage>();
    EXPECT_EQ(edited.size(), QSize(200, 100));
    // Edited pixel (10, 10) comes from source pixel (210, 110), which lies inside the red quarter.
    EXPECT_EQ(edited.pixel(10, 10), qRgb(200, 0, 0));
    EXPECT_EQ(info.value(ImagePickerController::cropRectKey).toRect(), QRect(200, 100, 200, 100));
    EXPECT_EQ(info.value(ImagePickerController::mediaTypeKey).toString(), "public.image");
    // A second usePhoto after delivery must not reach the delegate again.
    picker->usePhoto();
    EXPECT_EQ(stage.receiver.picked.size(), 1) << "one picture per picker";
}

TEST(ImagePicker, TheLibraryTakesImageFilesOnlyAndSaysSoForOneItCannotRead) {
    PickerStage stage;
    QTemporaryDir folder;
    const QString damaged = folder.filePath("damaged.jpg");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file has a .jpg name, but its content cannot be decoded as an image.
    file.write("\xFF\xD8\xFF\xE0 not really a photo");
    file.close();
    const QString good = folder.filePath("good.png");
    ASSERT_TRUE(quarters().save(good));
    auto chooser = std::make_shared<FakeChooser>();
    chooser->path = damaged;
    LibraryFileChooser::setShared(chooser);

    auto picker = stage.present(ImagePickerController::SourceType::PhotoLibrary);
    // A file that will not decode leaves a message and keeps the picker in the library stage,
    // offering a retry instead of delivering.
    ASSERT_TRUE(waitUntil([&] { return !picker->message().isEmpty(); }));
    EXPECT_EQ(picker->stage(), "library");
    EXPECT_TRUE(picker->canRetry());
    chooser->path = good;
    // In library mode, retake asks the chooser again, which now returns the readable PNG.
    picker->retake();
    ASSERT_TRUE(waitUntil([&] { return picker->stage() == "edit"; }));
    picker->usePhoto();
    ASSERT_EQ(stage.receiver.picked.size(), 1);
    EXPECT_EQ(
        stage.receiver.picked.first().value(ImagePickerController::editedImageKey).value<QImage>().size(),
        QSize(400, 200));

    // The person closes the file dialog: the picker closes by itself.
    ASSERT_TRUE(waitUntil([&] { return stage.navigation->presentedViewController() == nullptr; }));
    // No path from the chooser stands for a closed dialog, and the picker must then dismiss itself
    // without delivering.
    chooser->path = std::nullopt;
    auto cancelled = stage.present(ImagePickerController::SourceType::PhotoLibrary);
    ASSERT_TRUE(waitUntil([&] { return stage.navigation->presentedViewController() == nullptr; }));
    // The cancelled picker delivered nothing, so the count stays at the single earlier pick.
    EXPECT_EQ(stage.receiver.picked.size(), 1);
}

TEST(ImagePicker, OnThisMachineTheRealCameraIsAbsentAndThePickerSaysSo) {
    PickerStage stage;
    QtCameraDevice real;
    // The checks below hold only where the real device reports no camera.
    if (real.isAvailable())
        GTEST_SKIP() << "this machine has a camera";
    // No fake is installed here, so availability rests on the real device.
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera));
    auto picker = stage.present(ImagePickerController::SourceType::Camera);
    EXPECT_EQ(picker->message(), "Camera not available");
    EXPECT_FALSE(picker->canRetry());
    // Taking a picture without a camera does nothing: the stage stays "camera" even after queued
    // work runs.
    picker->takePicture();
    drainMainQueue();
    EXPECT_EQ(picker->stage(), "camera");
    // cancel dismisses the picker without any delivery.
    picker->cancel();
    ASSERT_TRUE(waitUntil([&] { return stage.navigation->presentedViewController() == nullptr; }));
}

TEST(ImagePicker, TheRealLibraryDialogOpensOnImagesAndReportsACancel) {
    PickerStage stage;
    EXPECT_TRUE(FileDialogLibraryChooser::imageNameFilter().startsWith("Images ("));
    EXPECT_TRUE(FileDialogLibraryChooser::imageNameFilter().contains("*.jpg"));
    // The filter lists the raster formats a dialog should offer and leaves out SVG.
    EXPECT_FALSE(FileDialogLibraryChooser::imageNameFilter().contains("*.svg"));
    FileDialogLibraryChooser chooser;
    // Nested optionals keep "no answer yet" (outer empty) apart from "answered with a cancel"
    // (inner nullopt).
    std::optional<std::optional<QString>> answer;
    QQuickItem* over = stage.navigation->view();
    chooser.chooseImage(over, [&](const std::optional<QString>& path) { answer = path; });
    QObject* dialog = nullptr;
    // The dialog is found among the view's children as the object with a rejected() signal. If
    // more than one matches, the last one is used.
    for (QObject* child : over->children())
        if (child->metaObject()->indexOfSignal("rejected()") >= 0)
            dialog = child;
    ASSERT_NE(dialog, nullptr)
        << "the dialog was made (its non-native form needs qml6-module-qt-labs-folderlistmodel)";
    // The dialog must open in the pictures folder.
    EXPECT_EQ(dialog->property("currentFolder").toUrl(),
              QUrl::fromLocalFile(FileDialogLibraryChooser::picturesFolder()));
    // Calling reject through the meta-object acts as if the person cancelled the dialog.
    QMetaObject::invokeMethod(dialog, "reject");
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);
}

TEST(CameraPermission, AskedOnceStoredAndChangedOnTheSettingsPage) {
    PickerStage stage;
    using Status = CameraAuthorization::Status;
    // A fresh stage starts with no decision on camera access.
    EXPECT_EQ(CameraAuthorization::authorizationStatus(), Status::NotDetermined);
    std::atomic<int> answers = 0;
    std::atomic<bool> lastAnswer = false;
    auto record = [&](bool granted) {
        lastAnswer = granted;
        ++answers;
    };
    CameraAuthorization::requestAccess(record);
    // A second request while the prompt is up does not open another prompt. Both callbacks get the
    // one answer, so answers reaches 2.
    CameraAuthorization::requestAccess(record); // while the prompt is up: the same question
    CameraAccessPrompt* prompt = CameraAuthorization::pendingPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->title().contains("Would Like to Access the Camera"));
    EXPECT_FALSE(prompt->message().isEmpty());
    // The prompt is shown in the window's overlay layer, above the presented screens.
    EXPECT_EQ(prompt->item()->parentItem(), stage.window->overlayLayer());
    prompt->dontAllow();
    // Answers arrive later, so the test waits instead of checking at once.
    ASSERT_TRUE(waitUntil([&] { return answers == 2; }));
    EXPECT_FALSE(lastAnswer);
    EXPECT_EQ(CameraAuthorization::authorizationStatus(), Status::Denied);

    CameraAuthorization::requestAccess(record);
    // Once access is denied, a new request shows no prompt but still calls back with the stored
    // answer.
    EXPECT_EQ(CameraAuthorization::pendingPrompt(), nullptr) << "decided: nobody is asked again";
    ASSERT_TRUE(waitUntil([&] { return answers == 3; }));

    const QUrl settings(Application::openSettingsUrlString);
    EXPECT_TRUE(Application::shared().canOpenUrl(settings));
    bool opened = false;
    // The completion runs before openUrl returns, since opened is checked on the very next line.
    Application::shared().openUrl(settings, [&](bool success) { opened = success; });
    EXPECT_TRUE(opened);
    // Opening the settings URL presents a SettingsPageViewController on the navigation stack.
    auto* page = qobject_cast<SettingsPageViewController*>(stage.navigation->presentedViewController());
    ASSERT_NE(page, nullptr);
    // The page exposes the status as an int that matches the enum's values.
    EXPECT_EQ(page->cameraStatus(), int(Status::Denied));
    page->setCameraAllowed(true);
    EXPECT_EQ(CameraAuthorization::authorizationStatus(), Status::Authorized);
    CameraAuthorization::setAuthorizationStatus(Status::Restricted);
    // A Restricted status cannot be lifted from the page, so allowing access there leaves it
    // unchanged.
    page->setCameraAllowed(true);
    EXPECT_EQ(CameraAuthorization::authorizationStatus(), Status::Restricted)
        << "the owner's restriction holds";
    // done dismisses the settings page.
    page->done();
    ASSERT_TRUE(waitUntil([&] { return stage.navigation->presentedViewController() == nullptr; }));
}

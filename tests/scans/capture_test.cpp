/*
 * Drives the home screen's camera and photo-library entry points through the platform doubles that
 * the home-screen fixture supplies. checkPermission gets each pairing of authorization status and
 * source word. The test reads what it prints and what it presents, first before and then after the
 * main queue is drained. Other tests answer the platform prompt and follow the denial alert to the
 * settings page and back. They also hand picked pictures to the home screen's picker delegate,
 * which pushes a text screen and closes the picker about a second later. Each test starts from a
 * shown home screen with an empty console.
 */
#include "HomeScreenFixture.h"

#include "platform/media/Image.h"
#include "platform/pickers/CameraAccessPrompt.h"
#include "platform/pickers/CameraAuthorization.h"
#include "platform/pickers/SettingsPageViewController.h"
#include "scans/home/PermissionAlert.h"
#include "scans/text/TextViewController.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {
using Status = CameraAuthorization::Status;

// Sets the status that the faked authorization reports from a plain integer, so the case tables
// can hold raw values.
void setStatus(int raw) {
    CameraAuthorization::setAuthorizationStatus(Status(raw));
}
} // namespace

class CaptureTest : public HomeScreenTest {
protected:
    // Clearing after show() drops whatever the home screen printed while appearing, so each test's
    // console holds only the lines of its own calls.
    void SetUp() override {
        show();
        console.clear();
    }
    // The picker the navigation stack presents at this moment, or null when no picker is up.
    ImagePickerController* picker() const { return presented<ImagePickerController>(); }
};

// Each row pairs a source word and a raw status with the exact console lines and the class then
// presented; the word is matched case-sensitively, so "camera" and "Photo" both end in "Invalid
// type".
TEST_F(CaptureTest, CheckPermissionTakesOneBranchPerCameraStatusAndWord) {
    struct Case {
        const char* word;
        int status;
        bool cameraExists;
        QStringList lines;
        const char* presents; // class name of what the home screen then presents, or "" for nothing
    };
    // The Gallery rows print nothing and open the library picker whatever the status or camera.
    // The Camera row expecting "Authorized, proceed" presents a picker only when camera->available
    // is true.
    const QList<Case> cases{
        {"Camera", 1, true, {"Restricted, device owner must approve"}, ""},
        {"Camera", 2, true, {"Denied, request permission from settings"}, "AlertController"},
        {"Camera", 3, true, {"Authorized, proceed"}, "ImagePickerController"},
        {"Camera", 3, false, {"Authorized, proceed"}, ""},
        {"Camera", 7, true, {"unknown"}, ""},
        {"Gallery", 2, true, {}, "ImagePickerController"},
        {"Gallery", 0, false, {}, "ImagePickerController"},
        {"camera", 3, true, {"Invalid type"}, ""},
        {"Photo", 3, true, {"Invalid type"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " with status " + std::to_string(c.status));
        // Status, camera availability and console are reset for each case, and the dismissal at
        // the end of the loop body empties the presentation slot, so cases do not leak into one
        // another.
        setStatus(c.status);
        camera->available = c.cameraExists;
        console.clear();
        home->checkPermission(home.get(), QString::fromLatin1(c.word));
        EXPECT_EQ(console.lines(), c.lines);
        // Checked before the queue turns. In the alert case the alert must already be presented;
        // in every other case both sides are false, because pickers appear only after
        // drainMainQueue.
        EXPECT_EQ(navigation->presentedViewController() != nullptr &&
                      QString(c.presents) == "AlertController",
                  QString(c.presents) == "AlertController")
            << "only the alert is presented before the main queue turns";
        drainMainQueue();
        ScreenController* shown = navigation->presentedViewController();
        EXPECT_EQ(shown ? shown->className() : QString(), QString::fromLatin1(c.presents));
        // Draining the queue must add no console lines to those printed at the call.
        EXPECT_EQ(console.lines(), c.lines);
        if (auto* opened = qobject_cast<ImagePickerController*>(shown)) {
            EXPECT_TRUE(opened->allowsEditing());
            EXPECT_EQ(opened->delegate(), static_cast<ImagePickerControllerDelegate*>(home.get()));
            EXPECT_EQ(opened->mediaTypes(), QStringList({"public.image"}));
            EXPECT_EQ(opened->sourceType(), QString(c.word) == "Camera"
                                                ? ImagePickerController::SourceType::Camera
                                                : ImagePickerController::SourceType::PhotoLibrary);
        }
        // The dismissal is awaited before the next case, whose checks read
        // presentedViewController().
        if (shown) {
            shown->dismiss(false);
            ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
        }
    }
}

// Runs once answering yes and once no, each time from an undecided status; the refused pass leaves
// the status denied for the final tap after the loop.
TEST_F(CaptureTest, TheCameraButtonHidesThePanelAndAsksOnceWhenUndecided) {
    for (const bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "allowed" : "refused");
        setStatus(0);
        console.clear();
        // addBtn shows the panel first, so the hiding done by cameraBtn can be seen.
        home->addBtn(nullptr);
        home->cameraBtn(nullptr);
        EXPECT_FALSE(home->bottomView()->isVisible());
        EXPECT_TRUE(console.lines().isEmpty()) << "nothing is written at the tap";
        // With the status undecided, the tap raises the platform prompt instead of printing or
        // presenting anything.
        CameraAccessPrompt* prompt = CameraAuthorization::pendingPrompt();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(navigation->presentedViewController(), nullptr)
            << "the prompt is the platform's, not a screen";
        allow ? prompt->allow() : prompt->dontAllow();
        const QString expected = allow ? "Permission granted, proceed" : "Permission denied";
        // The answer's line is printed asynchronously. The test polls for it, drains the queue,
        // and then requires that line to be the only one.
        ASSERT_TRUE(waitUntil([&] { return console.lines().contains(expected); }));
        drainMainQueue();
        EXPECT_EQ(console.lines(), QStringList({expected}));
        EXPECT_EQ(CameraAuthorization::authorizationStatus(), allow ? Status::Authorized : Status::Denied);
        EXPECT_EQ(picker() != nullptr, allow);
        if (picker()) {
            EXPECT_TRUE(picker()->isCameraSource());
            picker()->dismiss(false);
            ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
        }
    }
    // Refused before: the next tap goes straight to the alert.
    console.clear();
    home->cameraBtn(nullptr);
    EXPECT_EQ(console.lines(), QStringList({"Denied, request permission from settings"}));
    ASSERT_NE(presented<AlertController>(), nullptr);
    EXPECT_EQ(presented<AlertController>()->title(), "Permission Denied");
}

TEST_F(CaptureTest, TheAccessAnswerArrivesOffTheMainThread) {
    setStatus(0);
    // The callback writes to atomics because it runs on another thread; the test polls answered
    // before reading offMain.
    std::atomic<bool> offMain = false;
    std::atomic<bool> answered = false;
    CameraAuthorization::requestAccess([&](bool) {
        offMain = QThread::currentThread() != qApp->thread();
        answered = true;
    });
    ASSERT_NE(CameraAuthorization::pendingPrompt(), nullptr);
    CameraAuthorization::pendingPrompt()->allow();
    ASSERT_TRUE(waitUntil([&] { return answered.load(); }));
    EXPECT_TRUE(offMain);
}

TEST_F(CaptureTest, ThePermissionAlertOffersTheSettingsPage) {
    // The alert is shown directly here, without any particular status set.
    showPermissionDeniedAlert(home.get());
    auto* alert = presented<AlertController>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Permission Denied");
    EXPECT_EQ(alert->message(), "Go to Settings?");
    ASSERT_EQ(alert->actions().size(), 2);
    EXPECT_EQ(alert->actions().at(0).title, "Settings");
    EXPECT_EQ(alert->actions().at(0).style, AlertAction::Style::Default);
    EXPECT_EQ(alert->actions().at(1).title, "Cancel");
    EXPECT_EQ(alert->actions().at(1).style, AlertAction::Style::Default);

    alert->tapAction(QStringLiteral("Cancel"));
    ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
    // runFor gives any delayed work from the Cancel tap time to print; nothing may appear.
    runFor(50);
    EXPECT_TRUE(console.lines().isEmpty());

    // The status is set to denied before the second showing, so the switch made on the settings
    // page can be seen.
    setStatus(2);
    showPermissionDeniedAlert(home.get());
    presented<AlertController>()->tapAction(QStringLiteral("Settings"));
    ASSERT_TRUE(waitUntil([&] { return presented<SettingsPageViewController>() != nullptr; }));
    EXPECT_EQ(console.lines(), QStringList({"Settings opened: true"}));

    // The user allows the camera there and comes back.
    auto* settings = presented<SettingsPageViewController>();
    // Allowing the camera on the settings page changes the status at once. done() closes the page,
    // and once the home screen is back, a camera tap takes the authorized branch.
    settings->setCameraAllowed(true);
    EXPECT_EQ(CameraAuthorization::authorizationStatus(), Status::Authorized);
    settings->done();
    ASSERT_TRUE(
        waitUntil([&] { return navigation->presentedViewController() == nullptr && home->isAppeared(); }));
    console.clear();
    home->cameraBtn(nullptr);
    EXPECT_EQ(console.lines(), QStringList({"Authorized, proceed"}));
}

TEST_F(CaptureTest, ThePickedPictureAsTakenGoesToANewTextScreenAndThePickerClosesLater) {
    chooser->answers = false; // the library waits while the callback is tested
    // An empty result from pageJpeg leaves taken a null QImage instead of being passed to
    // fromData.
    const QImage taken = pageJpeg({640, 480}).isEmpty() ? QImage() : QImage::fromData(pageJpeg({640, 480}));
    // The crop is the top-left 100×100 corner, so its size differs from taken's 640×480 and the
    // size check below can tell the two apart.
    const QImage cropped = taken.copy(0, 0, 100, 100);

    struct Case {
        const char* name;
        QVariantMap info;
        bool pushes;
    };
    // Only the info map that holds the original as an Image value, alongside its crop, pushes a
    // text screen; the other maps lack an original, hold a string, or hold a bare QImage.
    const QList<Case> cases{
        {"no picture",
         {{ImagePickerController::editedImageKey, QVariant::fromValue(Image::fromQImage(cropped))}},
         false},
        {"not a picture", {{ImagePickerController::originalImageKey, QStringLiteral("photo.jpg")}}, false},
        {"a bitmap, not an image", {{ImagePickerController::originalImageKey, taken}}, false},
        {"the picture and its crop",
         {{ImagePickerController::originalImageKey, QVariant::fromValue(Image::fromQImage(taken))},
          {ImagePickerController::editedImageKey, QVariant::fromValue(Image::fromQImage(cropped))}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        home->checkPermission(home.get(), QStringLiteral("Gallery"));
        drainMainQueue();
        ImagePickerController* current = picker();
        ASSERT_NE(current, nullptr);
        ASSERT_TRUE(waitUntil([&] { return current->isAppeared(); }));
        home->imagePickerControllerDidFinishPicking(current, c.info);
        QElapsedTimer sincePick;
        sincePick.start();
        // Any push happens inside the delegate call itself, so topScreen is read at once.
        auto* text = qobject_cast<TextViewController*>(topScreen());
        EXPECT_EQ(text != nullptr, c.pushes);
        // The picker starts to close 1 second after the pick: not at once, and not much later.
        ASSERT_TRUE(waitUntil([&] { return !current->isAppeared(); }, 4000));
        // Bounds of 990 to 1900 ms around the one-second delay allow timer slack while ruling out
        // both an immediate close and a much later one.
        EXPECT_GE(sincePick.elapsed(), 990);
        EXPECT_LT(sincePick.elapsed(), 1900);
        ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }, 4000));
        if (text) {
            ASSERT_TRUE(text->selectImage());
            EXPECT_EQ(text->selectImage()->size(), taken.size()) << "the picture as taken, not the crop";
            // A picked picture arrives as a new scan: fromTbl is set to false rather than left
            // unset, and no record is attached.
            EXPECT_EQ(text->fromTbl(), std::optional<bool>(false));
            EXPECT_EQ(text->person(), nullptr);
            ASSERT_TRUE(waitUntil([&] { return text->isAppeared(); }));
            // The text screen is popped and the home screen awaited, so the next case opens its
            // picker from home.
            navigation->popViewController(false);
            ASSERT_TRUE(waitUntil([&] { return home->isAppeared(); }));
        }
    }
}

TEST_F(CaptureTest, TheLibraryPickerHandsOnTheFileThePersonChoseWithItsCrop) {
    QTemporaryDir pictures;
    const QString file = pictures.filePath("page.jpg");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pageJpeg({800, 600}));
    out.close();
    // The faked chooser returns this file; the picker reaches its edit stage before any crop is
    // applied.
    chooser->path = file;

    home->GalleryBtn(nullptr);
    EXPECT_TRUE(console.lines().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return picker() && picker()->stage() == "edit"; }));
    EXPECT_EQ(chooser->asked, 1);
    // Using the lower-right quarter as the crop still hands the text screen the whole 800×600
    // file.
    picker()->usePhoto(QRectF(0.5, 0.5, 0.5, 0.5));
    auto* text = qobject_cast<TextViewController*>(topScreen());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->selectImage()->size(), QSize(800, 600));
    ASSERT_TRUE(waitUntil([&] { return text->isAppeared(); }, 4000));
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

TEST_F(CaptureTest, CancellingAPickerClosesItAndNothingElseHappens) {
    chooser->path = std::nullopt; // the person closes the file dialog
    home->GalleryBtn(nullptr);
    drainMainQueue();
    // No picker stays up, the home screen is back on top, and no recognition line is printed.
    ASSERT_TRUE(
        waitUntil([&] { return navigation->presentedViewController() == nullptr && home->isAppeared(); }));
    EXPECT_EQ(topScreen(), home.get());
    EXPECT_TRUE(console.lines().filter("Recognized").isEmpty());
}

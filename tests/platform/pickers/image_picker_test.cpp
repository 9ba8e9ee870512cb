/*
 * Drives the image picker end to end through a window whose navigation controller presents it,
 * with a fake camera or fake library chooser put in place by ScopedOverride, or with the real
 * photo grid over a temporary Pictures folder. PickerStage builds the window and presents pickers
 * that send each delivered info map to a Receiver, which records it and dismisses the picker.
 * pictureOf reads the Image stored under a key back as a QImage. Picker work finishes later, so
 * each step is followed by drainMainQueue or a waitUntil on the picker's stage, message or
 * presented controller. The last tests cover the folder listing model and the camera permission
 * flow with its settings page.
 */
#include "CaptureDoubles.h"
#include "ImageFixtures.h"
#include "TestSupport.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Services.h"
#include "platform/media/CameraDevice.h"
#include "platform/media/Image.h"
#include "platform/media/PhotoFolderModel.h"
#include "platform/media/QtCameraDevice.h"
#include "platform/pickers/CameraAccessPrompt.h"
#include "platform/pickers/CameraAuthorization.h"
#include "platform/pickers/ImagePickerController.h"
#include "platform/pickers/LibraryFileChooser.h"
#include "platform/pickers/SettingsPageViewController.h"
#include "platform/runtime/Application.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace {
// The picture the picker handed over under `key`, decoded; a null image when there is none.
QImage pictureOf(const QVariantMap& info, const QString& key) {
    // An absent key or a value of another type gives an empty pointer, and an Image without a
    // bitmap gives a null QImage too, so callers cannot tell those cases apart through this
    // helper.
    const auto picture = info.value(key).value<std::shared_ptr<Image>>();
    return picture ? picture->bitmap().value_or(QImage()) : QImage();
}

// Writes down what the picker hands over.
class Receiver final : public QObject, public ImagePickerControllerDelegate {
public:
    // Every info map delivered, in order; tests compare its size to check that a picker delivers
    // no more than once.
    QList<QVariantMap> picked;
    void imagePickerControllerDidFinishPicking(ImagePickerController* picker,
                                               const QVariantMap& info) override {
        // Dismissing right after recording clears the navigation's presented controller, which
        // later steps wait for before presenting the next picker.
        picked << info;
        picker->dismiss(false);
    }
};

// 400 x 200, white, with the bottom right quarter (x 200 to 399, y 100 to 199) red. A crop of
// (0.5, 0.5, 0.5, 0.5) in fractions therefore maps to the pixel rectangle (200, 100, 200, 100),
// which is wholly red.
QImage quarters() {
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 100; y < 200; ++y)
        for (int x = 200; x < 400; ++x)
            image.setPixel(x, y, qRgb(200, 0, 0));
    return image;
}

struct PickerStage {
    // Members are built in declaration order, so the temporary app home exists before the window
    // and navigation, and it is destroyed after them.
    TemporaryAppHome home;
    std::unique_ptr<Window> window = std::make_unique<Window>();
    std::shared_ptr<NavigationController> navigation = ScreenController::create<NavigationController>();
    Receiver receiver;

    PickerStage() {
        // A plain root screen gives the navigation something to present the picker over.
        navigation->setViewControllers({ScreenController::create<ScreenController>()});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // Runs what the window queued on showing, so each test starts from a settled screen.
        drainMainQueue();
    }
    // Lets queued work run while the window and receiver still exist.
    ~PickerStage() { drainMainQueue(); }
    std::shared_ptr<ImagePickerController> present(ImagePickerController::SourceType source) {
        auto picker = ScreenController::create<ImagePickerController>();
        // With editing on, every pick stops at the "edit" crop step before anything reaches the
        // receiver.
        picker->setAllowsEditing(true);
        picker->setDelegate(&receiver);
        picker->setSourceType(source);
        navigation->present(picker, false);
        // The delegate is set before presenting, and the drain lets the picker enter its first
        // stage (viewfinder or library) before the caller inspects it.
        drainMainQueue();
        return picker;
    }
};

// A finger on the middle of the item.
void tap(const PickerStage& stage, QQuickItem* target) {
    // An ASSERT in a void helper returns from the helper only, so a missing or hidden item skips
    // the click while the calling test carries on, marked as failed.
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->isVisible());
    // QTest::mouseClick takes window coordinates, so the item's centre is mapped into the scene
    // first.
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(stage.window->quickWindow(), Qt::LeftButton, {}, centre.toPoint());
}

// The Pictures folder of a fresh temporary home.
struct TemporaryPictures {
    // Declared before folder so the home exists when folder's path is built from it; the QDir may
    // name the folder before the constructor creates it.
    TemporaryUserHome home;
    QDir folder{home.filePath("Pictures")};

    TemporaryPictures() { QDir(home.path()).mkpath("Pictures"); }
    void write(const QString& name, const QByteArray& bytes) {
        // The QFile closes when it leaves scope; a failed open stops only this helper, as in tap.
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Sets the file's modification time `hours` hours back.
    void age(const QString& name, int hours) {
        QFile file(folder.filePath(name));
        // setFileTime needs an open file, and ReadWrite opens it without truncating the content.
        // An age of 2 puts the time 7,200 seconds back.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hours),
                                     QFileDevice::FileModificationTime));
    }
};

} // namespace

TEST(ImagePicker, TheCameraTakesAPhotoAndTheCropStepDeliversItBesideTheCrop) {
    // The override is declared before the stage, so it is destroyed after the stage and the picker
    // presented in it.
    auto camera = std::make_shared<FakeCamera>();
    camera->photo = quarters();
    ScopedOverride<CameraDevice> cameraInUse{camera};
    PickerStage stage;
    ASSERT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera));
    auto picker = stage.present(ImagePickerController::SourceType::Camera);
    EXPECT_EQ(picker->stage(), "camera");
    picker->takePicture();
    // Taking a picture finishes later, so the test waits for the crop step; retake returns to the
    // viewfinder at once, as the next check shows.
    ASSERT_TRUE(waitUntil([&] { return picker->stage() == "edit"; }));
    picker->retake();
    EXPECT_EQ(picker->stage(), "camera");
    picker->takePicture();
    ASSERT_TRUE(waitUntil([&] { return picker->stage() == "edit"; }));
    // Fractions of the picture: half of 400 x 200 gives the pixel crop (200, 100, 200, 100)
    // checked below, the red quarter, so pixel (10, 10) of the edited picture is red.
    picker->usePhoto(QRectF(0.5, 0.5, 0.5, 0.5));
    ASSERT_EQ(stage.receiver.picked.size(), 1);
    const QVariantMap info = stage.receiver.picked.first();
    // The original is the whole photo, handed over beside the crop.
    EXPECT_EQ(pictureOf(info, ImagePickerController::originalImageKey), quarters());
    const QImage edited = pictureOf(info, ImagePickerController::editedImageKey);
    EXPECT_EQ(edited.size(), QSize(200, 100));
    EXPECT_EQ(edited.pixel(10, 10), qRgb(200, 0, 0));
    EXPECT_EQ(info.value(ImagePickerController::cropRectKey).toRect(), QRect(200, 100, 200, 100));
    EXPECT_EQ(info.value(ImagePickerController::mediaTypeKey).toString(), "public.image");
    picker->usePhoto();
    EXPECT_EQ(stage.receiver.picked.size(), 1) << "one picture per picker";
}

TEST(ImagePicker, TheLibraryTakesImageFilesOnlyAndSaysSoForOneItCannotRead) {
    auto chooser = std::make_shared<FakeChooser>();
    ScopedOverride<LibraryFileChooser> chooserInUse{chooser};
    PickerStage stage;
    QTemporaryDir folder;
    const QString damaged = folder.filePath("damaged.jpg");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A JPEG start and APP0 marker followed by text, so it looks like a JPEG by its first bytes
    // but cannot decode.
    file.write("\xFF\xD8\xFF\xE0 not really a photo");
    file.close();
    const QString good = folder.filePath("good.png");
    ASSERT_TRUE(quarters().save(good));
    chooser->path = damaged;

    auto picker = stage.present(ImagePickerController::SourceType::PhotoLibrary);
    // The failure shows as a message while the picker stays on the library stage with a retry
    // offered; retake asks the chooser again, which by then answers the good file.
    ASSERT_TRUE(waitUntil([&] { return !picker->message().isEmpty(); }));
    EXPECT_EQ(picker->stage(), "library");
    EXPECT_TRUE(picker->canRetry());
    chooser->path = good;
    picker->retake();
    ASSERT_TRUE(waitUntil([&] { return picker->stage() == "edit"; }));
    picker->usePhoto();
    ASSERT_EQ(stage.receiver.picked.size(), 1);
    EXPECT_EQ(pictureOf(stage.receiver.picked.first(), ImagePickerController::editedImageKey).size(),
              QSize(400, 200));

    // A large photo stays compressed through the picker: the crop step shows a reduced decoding, and the
    // crop is cut when its pixels are asked for.
    const QImage large = quarters().scaled(2400, 1200);
    const QString photo = folder.filePath("photo.jpg");
    ASSERT_TRUE(large.save(photo, "JPEG", 90));
    chooser->path = photo;
    // The receiver dismissed the first picker; presenting again waits until it is gone.
    ASSERT_TRUE(waitUntil([&] { return stage.navigation->presentedViewController() == nullptr; }));
    auto second = stage.present(ImagePickerController::SourceType::PhotoLibrary);
    ASSERT_TRUE(waitUntil([&] { return second->stage() == "edit"; }));
    // 2400 x 1200 is shown for cropping at 1600 x 800, two thirds of each side, while the
    // delivered original keeps its full size: the crop (0.5, 0.5, 0.5, 0.5) becomes (1200, 600,
    // 1200, 600) of the full bitmap, the red quarter, so all four quarters of the edited picture
    // are red.
    EXPECT_EQ(second->previewSize(), QSize(1600, 800));
    second->usePhoto(QRectF(0.5, 0.5, 0.5, 0.5));
    ASSERT_EQ(stage.receiver.picked.size(), 2);
    const QVariantMap info = stage.receiver.picked.last();
    const auto original = info.value(ImagePickerController::originalImageKey).value<std::shared_ptr<Image>>();
    ASSERT_TRUE(original);
    EXPECT_TRUE(original->reducedCopy(8, false).has_value()) << "kept as its JPEG";
    const QImage edited = pictureOf(info, ImagePickerController::editedImageKey);
    EXPECT_EQ(edited, original->bitmap()->copy(1200, 600, 1200, 600));
    EXPECT_EQ(redQuarters(edited), "RRRR");

    // The person closes the file dialog: the picker closes by itself.
    ASSERT_TRUE(waitUntil([&] { return stage.navigation->presentedViewController() == nullptr; }));
    // An empty path is how the fake chooser answers a closed dialog; the count staying at 2 shows
    // nothing was delivered.
    chooser->path = std::nullopt;
    auto cancelled = stage.present(ImagePickerController::SourceType::PhotoLibrary);
    ASSERT_TRUE(waitUntil([&] { return stage.navigation->presentedViewController() == nullptr; }));
    EXPECT_EQ(stage.receiver.picked.size(), 2);
}

TEST(ImagePicker, TheCropStepsCancelGoesBackToThePhotosOrTheViewfinderNotOutOfThePicker) {
    for (const auto source :
         {ImagePickerController::SourceType::PhotoLibrary, ImagePickerController::SourceType::Camera}) {
        // Each round builds its own folder, fakes, overrides and stage inside the loop body, so
        // nothing carries over between the library and camera runs.
        const bool camera = source == ImagePickerController::SourceType::Camera;
        SCOPED_TRACE(camera ? "camera" : "library");
        QTemporaryDir folder;
        ASSERT_TRUE(quarters().save(folder.filePath("page.png")));
        auto chooser = std::make_shared<FakeChooser>();
        chooser->path = folder.filePath("page.png");
        auto fakeCamera = std::make_shared<FakeCamera>();
        fakeCamera->photo = quarters();
        ScopedOverride<LibraryFileChooser> chooserInUse{chooser};
        ScopedOverride<CameraDevice> cameraInUse{fakeCamera};
        PickerStage stage;

        auto picker = stage.present(source);
        if (camera)
            picker->takePicture();
        ASSERT_TRUE(waitUntil([&] { return picker->stage() == "edit"; }));
        chooser->answers = false; // the grid stays open
        tap(stage, findItem(picker->view(), "retakeButton"));
        drainMainQueue();
        EXPECT_EQ(picker->stage(), camera ? "camera" : "library");
        // The library chooser was asked once on presenting and once more after the retake; the
        // camera path never asks it.
        EXPECT_EQ(chooser->asked, camera ? 0 : 2) << "the photo grid opens again";
        EXPECT_EQ(stage.navigation->presentedViewController(), picker.get());
        EXPECT_TRUE(stage.receiver.picked.isEmpty());
        // Closes the picker before the round's stage is destroyed.
        picker->cancel();
    }
}

TEST(ImagePicker, OnThisMachineTheRealCameraIsAbsentAndThePickerSaysSo) {
    PickerStage stage;
    // No override here, so the real device decides; the test runs only where it reports no camera.
    QtCameraDevice real;
    if (real.isAvailable())
        GTEST_SKIP() << "this machine has a camera";
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera));
    auto picker = stage.present(ImagePickerController::SourceType::Camera);
    EXPECT_EQ(picker->message(), "Camera not available");
    EXPECT_FALSE(picker->canRetry());
    // Without a camera, taking a picture leaves the picker in the viewfinder rather than moving to
    // the crop step.
    picker->takePicture();
    drainMainQueue();
    EXPECT_EQ(picker->stage(), "camera");
    picker->cancel();
    ASSERT_TRUE(waitUntil([&] { return stage.navigation->presentedViewController() == nullptr; }));
}

TEST(ImagePicker, TheRealLibraryGridShowsThePicturesNewestFirstAndATapChoosesOne) {
    // No chooser override, so the picker opens the real grid on the temporary home's Pictures
    // folder.
    PickerStage stage;
    TemporaryPictures pictures;
    // Made oldest first; the text file and the subfolder are newer than every picture but are no pictures.
    const QStringList names{"old.png", "damaged.jpg", "middle.JPG", "new.jpg", "notes.txt", "album.png"};
    // Entry i is aged names.size() - i hours, so old.png is 6 hours old, new.jpg 3 and notes.txt
    // 2, while the folder album.png skips ageing. Picture i is scaled to 40(i + 1) x 20(i + 1), so
    // middle.JPG at i = 2 is 120 x 60.
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        if (name == "album.png") {
            ASSERT_TRUE(pictures.folder.mkdir(name));
            continue;
        }
        if (name.endsWith(".txt") || name.startsWith("damaged"))
            pictures.write(name, "\xFF\xD8\xFF\xE0 not really a photo");
        else
            ASSERT_TRUE(quarters()
                            .scaled(40 * (i + 1), 20 * (i + 1))
                            .save(pictures.folder.filePath(name), name.endsWith("png") ? "PNG" : "JPEG"));
        pictures.age(name, int(names.size()) - i);
    }

    auto picker = stage.present(ImagePickerController::SourceType::PhotoLibrary);
    QQuickItem* library = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        library = findItem(picker->view(), "photoLibrary");
        return library && library->property("loaded").toBool();
    }));
    EXPECT_EQ(PhotoGridLibraryChooser::picturesFolder(), pictures.folder.path());
    // The pictures, newest first; the damaged one keeps its place and a quiet tile.
    const QStringList expected{"new.jpg", "middle.JPG", "damaged.jpg", "old.png"};
    // Waiting for photo_3 means all four pictures are laid out; the missing photo_4 shows the text
    // file and the folder are left out.
    ASSERT_TRUE(waitUntil([&] { return findItem(library, "photo_3") != nullptr; }));
    EXPECT_EQ(findItem(library, "photo_4"), nullptr);
    for (int i = 0; i < expected.size(); ++i) {
        QQuickItem* cell = findItem(library, qPrintable(QStringLiteral("photo_%1").arg(i)));
        EXPECT_EQ(cell->property("photoPath").toString(), pictures.folder.filePath(expected.at(i)));
        EXPECT_GE(cell->width(), 48);
        const int decoded = expected.at(i).startsWith("damaged") ? 3 /* Error */ : 1 /* Ready */;
        EXPECT_TRUE(waitUntil([&] { return cell->property("thumbnailStatus").toInt() == decoded; }))
            << expected.at(i).toStdString();
    }
    EXPECT_EQ(library->property("columns").toInt(), 3) << "a phone window";
    // Widening the window re-lays the grid to 7 columns; restoring the phone size brings back 3
    // before the taps, which aim at cell centres.
    stage.window->quickWindow()->resize(900, 700);
    EXPECT_TRUE(waitUntil([&] { return library->property("columns").toInt() == 7; })) << "a wide window";
    stage.window->quickWindow()->resize(Window::phoneSize);
    ASSERT_TRUE(waitUntil([&] { return library->property("columns").toInt() == 3; }));
    EXPECT_FALSE(findItem(library, "emptyLibrary")->isVisible());

    // A tap on the damaged picture: the picker says so and offers another go, which shows the grid again.
    tap(stage, findItem(library, "photo_2"));
    // photo_2 is damaged.jpg in newest-first order; it fails only when the picker decodes it, and
    // the grid closes behind the message.
    ASSERT_TRUE(waitUntil([&] { return !picker->message().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return findItem(picker->view(), "photoLibrary") == nullptr; }));
    picker->retake();
    // The retake builds the grid anew, so the library and its cells are looked up again before
    // tapping.
    ASSERT_TRUE(waitUntil([&] {
        library = findItem(picker->view(), "photoLibrary");
        return library && findItem(library, "photo_1") != nullptr;
    }));
    tap(stage, findItem(library, "photo_1"));
    ASSERT_TRUE(waitUntil([&] { return picker->stage() == "edit"; }));
    EXPECT_EQ(picker->previewSize(), QSize(120, 60)) << "middle.JPG";
    ASSERT_TRUE(waitUntil([&] { return findItem(picker->view(), "photoLibrary") == nullptr; }));
}

TEST(ImagePicker, ATaggedPhotoShowsUprightInTheGridAndIsHandedOverUpright) {
    PickerStage stage;
    TemporaryPictures pictures;
    // As a phone stores a photo taken with the phone turned: the pixels turned a quarter anticlockwise,
    // and a tag saying to turn them back.
    QBuffer stored;
    // The stored JPEG is 200 x 400; its tag turns it back to 400 x 200.
    stored.open(QIODevice::WriteOnly);
    ASSERT_TRUE(quarters().transformed(QTransform().rotate(-90)).save(&stored, "JPEG"));
    pictures.write("portrait.jpg", withOrientationTag(stored.data()));

    auto picker = stage.present(ImagePickerController::SourceType::PhotoLibrary);
    QQuickItem* cell = nullptr;
    // A cell counts only once its thumbnail reports Ready; the opacity wait below then lets it
    // finish appearing before the window is grabbed.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* library = findItem(picker->view(), "photoLibrary");
        cell = library ? findItem(library, "photo_0") : nullptr;
        return cell && cell->property("thumbnailStatus").toInt() == 1 /* Ready */;
    }));
    QQuickItem* thumbnail = findItem(cell, "thumbnail");
    ASSERT_NE(thumbnail, nullptr);
    ASSERT_TRUE(waitUntil([&] { return thumbnail->opacity() == 1.0; }));
    // The cell shows the photo's middle: the red quarter bottom right, as the person took it.
    const QImage shown = stage.window->quickWindow()->grabWindow().copy(
        thumbnail->mapRectToScene(QRectF(0, 0, thumbnail->width(), thumbnail->height())).toRect());
    // The grab is cut to the thumbnail's scene rectangle. Showing the middle of the upright 400 x
    // 200 picture in a square cell keeps x 100 to 299, whose bottom right quarter is red.
    EXPECT_EQ(redQuarters(shown), "WWWR");

    tap(stage, cell);
    ASSERT_TRUE(waitUntil([&] { return picker->stage() == "edit"; }));
    // The crop step gets the whole upright picture, not the cell's middle.
    EXPECT_EQ(picker->previewSize(), QSize(400, 200));
}

// The grid's pictures come through the loader's checks, decoded at the cell's size off the main thread:
// a picture of 1 x 65,500 pixels had the grid build 128 x 8,384,000 of them, and a drawing named .png was
// drawn with the local file it names. What the checks refuse keeps the cell's placeholder.
TEST(ImagePicker, TheGridShowsEachPictureThroughTheLoadersChecksAtTheCellsSize) {
    PickerStage stage;
    TemporaryPictures pictures;
    // The files repeat cases of the image limit tests: a 1 x 65,500 PNG and a 65,500 x 1 JPEG that
    // must decode small, a PNG text chunk declaring far more than the file holds, an SVG drawing
    // named .png pointing at a picture outside the folder, a JPEG of 5,000 empty scans, a link and
    // a pipe.
    const QString elsewhere = pictures.home.filePath("private.png");
    ASSERT_TRUE(quarters().save(elsewhere));
    const QByteArray drawing =
        QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' "
                       "xmlns:xlink='http://www.w3.org/1999/xlink' width='40' height='40'>"
                       "<image width='40' height='40' xlink:href='file://%1'/></svg>")
            .arg(elsewhere)
            .toUtf8();
    QImage line(65500, 1, QImage::Format_RGB32);
    line.fill(Qt::gray);
    const QByteArray comment = QByteArray("Comment\0", 8) + QByteArray(100, 'x');
    const QByteArray progressive =
        encoded(quarters().convertToFormat(QImage::Format_Grayscale8), "jpeg", 90, true);
    pictures.write("photo.jpg", encoded(quarters(), "jpeg", 90));
    pictures.write("tall.png", smallPng(1, 65500));
    pictures.write("line.jpg", encoded(line, "jpeg", 90));
    pictures.write("text.png", smallPng(16, 16, pngChunk("tEXt", comment, 0x7FFFFFF0)));
    pictures.write("drawing.png", drawing);
    pictures.write("scans.jpg", withEmptyScans(progressive, 5000));
    // The link points at the picture outside the folder and is expected Ready; the pipe is
    // expected Error whenever it is listed.
    ASSERT_TRUE(QFile::link(elsewhere, pictures.folder.filePath("link.png")));
    ASSERT_EQ(mkfifo(QFile::encodeName(pictures.folder.filePath("pipe.jpg")).constData(), 0600), 0);
    // Every listed name must appear here exactly once, which the count check in the loop enforces.
    const std::map<QString, int> expected{
        {"photo.jpg", 1}, {"tall.png", 1},    {"line.jpg", 1},  {"link.png", 1}, // Ready
        {"text.png", 3},  {"drawing.png", 3}, {"scans.jpg", 3}, {"pipe.jpg", 3}, // Error
    };

    auto picker = stage.present(ImagePickerController::SourceType::PhotoLibrary);
    QQuickItem* library = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        library = findItem(picker->view(), "photoLibrary");
        return library && library->property("loaded").toBool();
    }));
    const int count = library->property("photoCount").toInt();
    // Seven entries besides the pipe: photo, tall, line, text, drawing, scans and the link.
    EXPECT_GE(count, 7) << "a pipe may stay unlisted";
    // The cell's size in pixels; no thumbnail may be larger in either direction, however tall or
    // wide its picture.
    const int cellPixels = library->property("thumbnailPixels").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem* cell = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            cell = findItem(library, qPrintable(QStringLiteral("photo_%1").arg(i)));
            // Each cell is waited on until it leaves Loading, as decoding happens off the main
            // thread.
            return cell && cell->property("thumbnailStatus").toInt() != 2 /* Loading */;
        }));
        const QString name = QFileInfo(cell->property("photoPath").toString()).fileName();
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(expected.count(name), 1u);
        EXPECT_EQ(cell->property("thumbnailStatus").toInt(), expected.at(name));
        QQuickItem* thumbnail = findItem(cell, "thumbnail");
        EXPECT_LE(thumbnail->implicitWidth(), cellPixels);
        EXPECT_LE(thumbnail->implicitHeight(), cellPixels);
        // The placeholder stays visible exactly for the files the checks refuse.
        EXPECT_EQ(findItem(cell, "placeholder")->isVisible(), expected.at(name) == 3);
    }
    picker->cancel();
}

TEST(ImagePicker, TabReachesThePhotosTheArrowsMoveThroughThemAndEnterChoosesOne) {
    PickerStage stage;
    TemporaryPictures pictures;
    // older.png is 80 x 40 and two hours old, newer.png 40 x 20 and one hour old, so newest first
    // puts newer.png in photo_0 and older.png in photo_1.
    ASSERT_TRUE(quarters().scaled(80, 40).save(pictures.folder.filePath("older.png"), "PNG"));
    pictures.age("older.png", 2);
    ASSERT_TRUE(quarters().scaled(40, 20).save(pictures.folder.filePath("newer.png"), "PNG"));
    pictures.age("newer.png", 1);

    auto picker = stage.present(ImagePickerController::SourceType::PhotoLibrary);
    QQuickItem* library = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        library = findItem(picker->view(), "photoLibrary");
        return library && findItem(library, "photo_1") != nullptr;
    }));
    QQuickWindow* quick = stage.window->quickWindow();
    QQuickItem* newest = findItem(library, "photo_0");
    // The loop stops once photo_0 has focus; four presses cover the buttons ahead of the grid.
    for (int presses = 0; presses < 4 && quick->activeFocusItem() != newest; ++presses)
        QTest::keyClick(quick, Qt::Key_Tab);
    ASSERT_EQ(quick->activeFocusItem(), newest) << "Tab reaches the photos after Cancel and Browse...";
    QTest::keyClick(quick, Qt::Key_Right);
    EXPECT_EQ(quick->activeFocusItem(), findItem(library, "photo_1"));
    // The window's focus ring moves to the focused cell later, hence the wait.
    EXPECT_TRUE(
        waitUntil([&] { return stage.window->focusRing()->target() == findItem(library, "photo_1"); }));
    // Return picks the focused photo_1, the 80 x 40 older.png.
    QTest::keyClick(quick, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return picker->stage() == "edit"; }));
    EXPECT_EQ(picker->previewSize(), QSize(80, 40)) << "older.png";
}

TEST(ImagePicker, TheRealLibraryReportsACancelAndShowsAnEmptyFolderWithAWayToBrowse) {
    PickerStage stage;
    TemporaryPictures pictures;
    // Only a text file, so the grid lists nothing and shows its empty state.
    pictures.write("notes.txt", "no pictures here");
    EXPECT_TRUE(PhotoGridLibraryChooser::imageNameFilter().startsWith("Images ("));
    EXPECT_TRUE(PhotoGridLibraryChooser::imageNameFilter().contains("*.jpg"));
    EXPECT_FALSE(PhotoGridLibraryChooser::imageNameFilter().contains("*.svg"));

    // The chooser is used directly over the navigation's view, without a picker. An empty outer
    // optional in answer means no answer yet; an empty inner one means a cancel.
    PhotoGridLibraryChooser chooser;
    std::optional<std::optional<QString>> answer;
    QQuickItem* over = stage.navigation->view();
    chooser.chooseImage(over, [&](const std::optional<QString>& path) { answer = path; });
    QQuickItem* library = findItem(over, "photoLibrary");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->size(), over->size());
    ASSERT_TRUE(waitUntil([&] { return library->property("loaded").toBool(); }));
    EXPECT_TRUE(findItem(library, "emptyLibrary")->isVisible());
    EXPECT_FALSE(findItem(library, "photoGrid")->isVisible());
    for (const char* button : {"libraryCancelButton", "browseButton", "emptyBrowseButton"})
        EXPECT_GE(findItem(library, button)->height(), 48) << button;

    // Browse: the file dialog on the Pictures folder, images only, filling the phone's window; closing it
    // goes back to the grid, and a file chosen in it is the answer.
    const auto openBrowser = [&](const char* button) -> QObject* {
        // Taps the button, then returns the first child of the grid with a rejected() signal,
        // taken as the file dialog; nullptr when none was made.
        tap(stage, findItem(library, button));
        for (QObject* child : library->children())
            if (child->metaObject()->indexOfSignal("rejected()") >= 0)
                return child;
        return nullptr;
    };
    // The dialog's window, as Qt Quick draws it.
    const auto sheets = [&] {
        // Every QQuickFileDialogImpl in the window, visible or not, so the test can check none is
        // left behind.
        QObjectList found;
        for (QObject* part : stage.window->quickWindow()->findChildren<QObject*>())
            if (part->inherits("QQuickFileDialogImpl"))
                found << part;
        return found;
    };
    const auto sheet = [&]() -> QObject* {
        // The first visible dialog window, or nullptr once it has closed.
        for (QObject* part : sheets())
            if (part->property("visible").toBool())
                return part;
        return nullptr;
    };
    QObject* dialog = openBrowser("emptyBrowseButton");
    ASSERT_NE(dialog, nullptr)
        << "the dialog was made (its non-native form needs qml6-module-qt-labs-folderlistmodel)";
    EXPECT_EQ(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(pictures.folder.path()));
    EXPECT_EQ(dialog->property("nameFilters").toStringList(),
              QStringList{PhotoGridLibraryChooser::imageNameFilter()});
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->property("width").toReal(), over->width());
    EXPECT_EQ(sheet()->property("height").toReal(), over->height());
    // Rejecting gives no answer and hides the dialog's window, leaving the grid up.
    QMetaObject::invokeMethod(dialog, "reject");
    drainMainQueue();
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_TRUE(library->isVisible());

    const QString elsewhere = pictures.home.filePath("elsewhere.png");
    ASSERT_TRUE(quarters().save(elsewhere));
    dialog = openBrowser("browseButton");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(sheet(), nullptr);
    // Sets the selected file on the dialog's window and accepts it, as a person choosing a file
    // outside Pictures would; the answer becomes that path and the grid closes.
    sheet()->setProperty("selectedFile", QUrl::fromLocalFile(elsewhere));
    QMetaObject::invokeMethod(sheet(), "accept");
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, elsewhere);
    ASSERT_TRUE(waitUntil([&] { return findItem(over, "photoLibrary") == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return sheets().isEmpty(); })) << "no dialog window left behind";

    // Cancel in the grid: no file.
    answer.reset();
    // The answer was reset first, so the wait below sees only the cancel's answer: a set outer
    // optional holding nullopt.
    chooser.chooseImage(over, [&](const std::optional<QString>& path) { answer = path; });
    library = findItem(over, "photoLibrary");
    ASSERT_NE(library, nullptr);
    tap(stage, findItem(library, "libraryCancelButton"));
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return findItem(over, "photoLibrary") == nullptr; }));
}

TEST(PhotoFolderModel, ListsOnlyMatchingFilesNewestFirstAndIsASoundItemModel) {
    QTemporaryDir folder;
    const QDateTime now = QDateTime::currentDateTime();
    const auto make = [&](const QString& name, int hoursAgo) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush(); // before the time is set, or the write at close moves it
        ASSERT_TRUE(file.setFileTime(now.addSecs(-3600 * hoursAgo), QFileDevice::FileModificationTime));
    };
    // b.png and a.png share a time, c.PNG is the newest match, .hidden.png is newest of all but
    // hidden, and d.gif does not match; the listing gives c.PNG, a.png, b.png, newest first with
    // ties by name and the pattern matched regardless of case.
    make("b.png", 2);
    make("a.png", 2); // the same time: by name
    make("c.PNG", 1);
    make(".hidden.png", 0);
    make("d.gif", 0);
    const QStringList patterns{"*.png"};
    EXPECT_EQ(PhotoFolderModel::listing(folder.path(), patterns),
              (QStringList{folder.filePath("c.PNG"), folder.filePath("a.png"), folder.filePath("b.png")}));
    // A missing folder lists as empty rather than failing.
    EXPECT_TRUE(PhotoFolderModel::listing(folder.filePath("missing"), patterns).isEmpty());

    PhotoFolderModel model(folder.path(), patterns);
    // The tester checks the model's signals and structure throughout and stops at the first
    // breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_FALSE(model.isLoaded());
    model.reload();
    model.reload(); // only the latest listing counts
    ASSERT_TRUE(waitUntil([&] { return model.isLoaded(); }));
    // Drained so any queued updates from the two reloads land before the rows are read.
    drainMainQueue();
    ASSERT_EQ(model.count(), 3);
    const QModelIndex first = model.index(0);
    EXPECT_EQ(model.data(first, PhotoFolderModel::PathRole).toString(), folder.filePath("c.PNG"));
    EXPECT_EQ(model.data(first, PhotoFolderModel::UrlRole).toUrl(),
              QUrl::fromLocalFile(folder.filePath("c.PNG")));
    EXPECT_EQ(model.data(first, PhotoFolderModel::NameRole).toString(), "c.PNG");
    EXPECT_EQ(model.roleNames().value(PhotoFolderModel::UrlRole), "url");
}

TEST(CameraPermission, AskedOnceStoredAndChangedOnTheSettingsPage) {
    PickerStage stage;
    using Status = CameraAuthorization::Status;
    // The status starts undetermined in a fresh stage.
    EXPECT_EQ(CameraAuthorization::authorizationStatus(), Status::NotDetermined);
    std::atomic<int> answers = 0;
    std::atomic<bool> lastAnswer = false;
    auto record = [&](bool granted) {
        lastAnswer = granted;
        ++answers;
    };
    // Two requests while undecided share one prompt; dontAllow answers both, so answers reaches 2
    // with false last and the status is stored as Denied.
    CameraAuthorization::requestAccess(record);
    CameraAuthorization::requestAccess(record); // while the prompt is up: the same question
    CameraAccessPrompt* prompt = CameraAuthorization::pendingPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->title().contains("Would Like to Access the Camera"));
    EXPECT_FALSE(prompt->message().isEmpty());
    // The prompt sits on the window's overlay layer, above the navigation.
    EXPECT_EQ(prompt->item()->parentItem(), stage.window->overlayLayer());
    prompt->dontAllow();
    ASSERT_TRUE(waitUntil([&] { return answers == 2; }));
    EXPECT_FALSE(lastAnswer);
    EXPECT_EQ(CameraAuthorization::authorizationStatus(), Status::Denied);

    // Once decided, a request is answered from the stored status without a prompt.
    CameraAuthorization::requestAccess(record);
    EXPECT_EQ(CameraAuthorization::pendingPrompt(), nullptr) << "decided: nobody is asked again";
    ASSERT_TRUE(waitUntil([&] { return answers == 3; }));

    // Opening the settings URL presents a SettingsPageViewController over the navigation, which
    // reports the current status as an int.
    const QUrl settings(Application::openSettingsUrlString);
    EXPECT_TRUE(Application::shared().canOpenUrl(settings));
    bool opened = false;
    Application::shared().openUrl(settings, [&](bool success) { opened = success; });
    EXPECT_TRUE(opened);
    auto* page = qobject_cast<SettingsPageViewController*>(stage.navigation->presentedViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->cameraStatus(), int(Status::Denied));
    // Allowing on the page turns Denied into Authorized, but a Restricted status set directly
    // stays as it is.
    page->setCameraAllowed(true);
    EXPECT_EQ(CameraAuthorization::authorizationStatus(), Status::Authorized);
    CameraAuthorization::setAuthorizationStatus(Status::Restricted);
    page->setCameraAllowed(true);
    EXPECT_EQ(CameraAuthorization::authorizationStatus(), Status::Restricted)
        << "the owner's restriction holds";
    page->done();
    ASSERT_TRUE(waitUntil([&] { return stage.navigation->presentedViewController() == nullptr; }));
}

#include "StoreWriteLock.h"
#include "TextScreenFixture.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/core/Clock.h"
#include "platform/core/FileManager.h"
#include "scans/store/ScanFolder.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <chrono>

namespace {

using namespace std::chrono_literals;

const QDateTime saveMoment(QDate(2024, 5, 1), QTime(14, 3, 22), Qt::LocalTime);
const QString stamp = QStringLiteral("2024-05-01 14:03:22 PM");

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList scanFolders() {
    return QDir(ScanFolder::archivePath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

class SaveScanTest : public TextScreenTest {
protected:
    ~SaveScanTest() override { Clock::reset(); }

    // A new capture of a small photo-like picture, recognised as `text`.
    void showCapture(const QString& text) {
        QImage photo(320, 240, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x * 255 / 320, y * 255 / 240, (x * y) % 256));
        showCapture(text, photo);
    }
    void showCapture(const QString& text, const QImage& photo) {
        presetText(text);
        picture = Image::fromQImage(photo);
        showImage(picture);
        drainMainQueue();
        console.clear();
        Clock::setNow(saveMoment);
    }

    std::shared_ptr<Image> picture;
    // The picture stands for a capture; the failing engine leaves the preset text in place.
    ScopedOverride<OcrEngine> skippingEngine{
        std::make_shared<ScriptedOcrEngine>(Error(RecognitionError::RecognitionFailed, "skipped"))};
};

} // namespace

TEST_F(SaveScanTest, ANewScanWritesItsFolderThenItsJpegThenItsRecordAndLeaves) {
    const QString text = QStringLiteral("First line\n  \nThird line ");
    showCapture(text);
    screen->saveBtn(button("saveButton"));
    QElapsedTimer sinceSave;
    sinceSave.start();

    const QString folder = ScanFolder::archivePath() + QStringLiteral("/DS") + stamp;
    const QString imagePath = folder + QLatin1Char('/') + stamp + QStringLiteral(".png");
    const QString folderUrl = FileManager::fileUrlText(folder);
    ASSERT_TRUE(folderUrl.endsWith(QStringLiteral("/Pixel_ARCHIVE/DS2024-05-01%2014:03:22%20PM/")))
        << folderUrl.toStdString();
    const QString listing = QStringLiteral("[") + FileManager::fileUrlText(imagePath) + QStringLiteral("]");
    EXPECT_EQ(console.lines(), QStringList({"imagePathdhhdhd" + imagePath, "DirectoryURL" + folderUrl,
                                            listing, "imageFilesss: " + listing}));

    // The image: JPEG data at quality 0.9 under a .png name, decoding to the captured picture's size.
    const QByteArray written = readAll(imagePath);
    EXPECT_EQ(written, picture->jpegData(0.9));
    EXPECT_NE(written, picture->jpegData(0.8));
    QBuffer buffer(const_cast<QByteArray*>(&written));
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.read().size(), QSize(320, 240));

    const ManagedObjectList saved = records();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(recordText(*saved[0], TextModel::fileImage), folder);
    EXPECT_EQ(recordText(*saved[0], TextModel::headOne), text);
    EXPECT_EQ(recordText(*saved[0], TextModel::headTwo), "B");
    EXPECT_EQ(recordText(*saved[0], TextModel::textString), text);
    EXPECT_EQ(recordText(*saved[0], TextModel::fileDate), "01/05/2024");
    EXPECT_EQ(toasts, QStringList({"Saved Successfully"}));

    // The screen leaves 0.4 seconds after the save: not at once, and not much later.
    EXPECT_TRUE(isOnStack());
    ASSERT_TRUE(waitUntil([&] { return !isOnStack(); }));
    EXPECT_GE(sinceSave.elapsed(), 395);
    EXPECT_LT(sinceSave.elapsed(), 790);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    // The confirmation stays over the screen below, in the window's overlay, until it fades by itself.
    QQuickItem* toast = ToastPresenter::shared().currentToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(ToastPresenter::shared().currentMessage(), "Saved Successfully");
    EXPECT_EQ(toast->parentItem(), window->overlayLayer());
    EXPECT_TRUE(toast->isVisible());
}

TEST_F(SaveScanTest, SavingAReopenedScanUpdatesItsRecordAndKeepsItsFolder) {
    showCapture(QStringLiteral("Original"));
    screen->saveBtn(nullptr);
    ASSERT_TRUE(waitUntil([&] { return !isOnStack(); }));
    const QString folder = ScanFolder::archivePath() + QStringLiteral("/DS") + stamp;
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files);
    const QByteArray imageBefore = readAll(folder + QLatin1Char('/') + filesBefore.value(0));
    ASSERT_EQ(records().size(), 1);

    toasts.clear();
    screen = Storyboard::named("Main").instantiate<TextViewController>("TextViewController");
    showRecord(records().first());
    drainMainQueue();
    ASSERT_EQ(shownText(), "Original");
    screen->editBtn(nullptr);
    screen->txtView()->setProperty("text", "Original, corrected");
    console.clear();
    toasts.clear();
    Clock::setNow(saveMoment.addSecs(3600 * 5 + 98));
    screen->saveBtn(nullptr);

    EXPECT_EQ(console.lines(), QStringList({"Updated 1 objects successfully in CoreData"}));
    const ManagedObjectList saved = records();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(recordText(*saved[0], TextModel::headOne), "Original, corrected");
    EXPECT_EQ(recordText(*saved[0], TextModel::textString), "Original, corrected");
    EXPECT_EQ(recordText(*saved[0], TextModel::fileDate), "2024-05-01 19:05:00 PM");
    EXPECT_EQ(recordText(*saved[0], TextModel::fileImage), folder);
    EXPECT_EQ(recordText(*saved[0], TextModel::headTwo), "B");
    EXPECT_EQ(scanFolders(), QStringList({"DS" + stamp}));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), filesBefore);
    EXPECT_EQ(readAll(folder + QLatin1Char('/') + filesBefore.value(0)), imageBefore);
    EXPECT_EQ(toasts, QStringList({"Saved Successfully"}));
    EXPECT_TRUE(waitUntil([&] { return !isOnStack(); }));
}

TEST_F(SaveScanTest, TwoSavesInOneSecondGiveOneScanAndTheNextSecondASecondOne) {
    showCapture(QStringLiteral("Twice"));
    screen->saveBtn(nullptr);
    console.clear();
    screen->saveBtn(nullptr);
    EXPECT_EQ(console.lines(), QStringList({"errorrrrr"}));
    EXPECT_EQ(records().size(), 1);
    EXPECT_EQ(scanFolders().size(), 1);
    EXPECT_EQ(toasts, QStringList({"Saved Successfully"}));

    // A tap that falls into the next second, before the screen has left: a second, separate scan.
    Clock::advance(1s);
    screen->saveBtn(nullptr);
    EXPECT_EQ(records().size(), 2);
    EXPECT_EQ(scanFolders(), QStringList({"DS" + stamp, QStringLiteral("DS2024-05-01 14:03:23 PM")}));
    EXPECT_EQ(toasts, QStringList({"Saved Successfully", "Saved Successfully"}));

    // The first pop takes the screen away; the later one finds it on no stack and does nothing.
    ASSERT_TRUE(waitUntil([&] { return !isOnStack(); }));
    runFor(600);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

TEST_F(SaveScanTest, AFolderThatCannotBeMadeSavesNothingAndTheScreenStays) {
    showCapture(QStringLiteral("Kept on screen"));
    // A file where the archive folder belongs: no scan folder can be made under it, whoever runs the test.
    ASSERT_FALSE(FileManager::createFile(ScanFolder::archivePath(), "in the way").has_value());
    screen->saveBtn(nullptr);

    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_TRUE(console.lines().first().startsWith("Could not create folder: "))
        << console.lines().first().toStdString();
    EXPECT_TRUE(records().isEmpty());
    EXPECT_EQ(toasts, QStringList({"Could not save the scan"}));
    runFor(600);
    EXPECT_TRUE(isOnStack());
    EXPECT_EQ(shownText(), "Kept on screen");
}

TEST_F(SaveScanTest, AnImageTheFileSystemRefusesSavesNoRecordAndLeavesNoEmptyFolder) {
    // A documents folder so deep that the scan's folder still fits the system's path limit but its image
    // file does not.
    // (Paths are limited to 4095 bytes; the image and its temporary file add 34 to the folder's path.)
    context(); // the store stays in the ordinary home
    QString deepRoot = appHome.path();
    const QString tail = QStringLiteral("/Documents/Pixel_ARCHIVE/DS") + stamp;
    constexpr qsizetype folderLength = 4075;
    while (deepRoot.size() + tail.size() < folderLength) {
        const qsizetype room = folderLength - deepRoot.size() - tail.size() - 1;
        deepRoot += QStringLiteral("/") + QString(std::clamp<qsizetype>(room, 1, 200), QLatin1Char('d'));
    }
    ApplicationDirectories::setRoot(deepRoot);
    ASSERT_TRUE(QDir(ApplicationDirectories::documentsDirectory()).exists());
    showCapture(QStringLiteral("Kept on screen"));
    screen->saveBtn(nullptr);

    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_TRUE(console.lines().first().startsWith("Could not save image: "))
        << console.lines().first().toStdString();
    EXPECT_TRUE(scanFolders().isEmpty());
    EXPECT_TRUE(records().isEmpty());
    EXPECT_EQ(toasts, QStringList({"Could not save the scan"}));
    runFor(600);
    EXPECT_TRUE(isOnStack());
    ApplicationDirectories::setRoot(appHome.path());
}

// JPEG holds at most 65,500 pixels a side: a wider picture (well under the size limit) encodes to nothing,
// which is refused like an image the file system refused, before any folder is made.
TEST_F(SaveScanTest, APictureJpegCannotHoldSavesNothingAndSaysSo) {
    QImage strip(65'501, 2, QImage::Format_RGB32);
    strip.fill(Qt::white);
    showCapture(QStringLiteral("Kept on screen"), strip);
    ASSERT_TRUE(picture->bitmap().has_value());
    screen->saveBtn(nullptr);

    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_TRUE(console.lines().first().startsWith("Could not save image: "))
        << console.lines().first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(ScanFolder::archivePath())) << "no folder, not even for a moment";
    EXPECT_TRUE(records().isEmpty());
    EXPECT_EQ(toasts, QStringList({"Could not save the scan"}));
    runFor(600);
    EXPECT_TRUE(isOnStack());
    EXPECT_EQ(shownText(), "Kept on screen");
}

TEST_F(SaveScanTest, AStoreThatRefusesTheRecordIsNotConfirmedAndLeavesNoScanBehind) {
    showCapture(QStringLiteral("Kept on screen"));
    records(); // the store is open before another program locks it
    {
        StoreWriteLock lock;
        screen->saveBtn(nullptr);
        ASSERT_EQ(console.lines().size(), 5);
        EXPECT_TRUE(console.lines().last().startsWith("Could not save. "))
            << console.lines().last().toStdString();
        EXPECT_EQ(toasts, QStringList({"Could not save the scan"}));
        EXPECT_TRUE(scanFolders().isEmpty()) << "no folder is left for a scan that was not saved";
        runFor(600);
        EXPECT_TRUE(isOnStack());
        EXPECT_EQ(shownText(), "Kept on screen");
    }
    // Once the store takes writes again, one save makes exactly one scan.
    Clock::advance(1s);
    screen->saveBtn(nullptr);
    EXPECT_EQ(records().size(), 1);
    EXPECT_EQ(scanFolders().size(), 1);
}

TEST_F(SaveScanTest, AStoreThatRefusesAnUpdateKeepsTheScreenAndTheEdit) {
    showCapture(QStringLiteral("Original"));
    screen->saveBtn(nullptr);
    ASSERT_TRUE(waitUntil([&] { return !isOnStack(); }));
    screen = Storyboard::named("Main").instantiate<TextViewController>("TextViewController");
    showRecord(records().first());
    drainMainQueue();
    screen->txtView()->setProperty("text", "Edited");
    console.clear();
    toasts.clear();
    StoreWriteLock lock;
    screen->saveBtn(nullptr);

    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_TRUE(console.lines().first().startsWith("Updating Core Data Failed: "));
    EXPECT_EQ(toasts, QStringList({"Could not save the scan"}));
    runFor(600);
    EXPECT_TRUE(isOnStack());
    EXPECT_EQ(shownText(), "Edited");
}

TEST_F(SaveScanTest, AnEmptyTextSavesNothing) {
    showCapture(QString());
    screen->saveBtn(nullptr);
    EXPECT_EQ(toasts, QStringList({"No Text found"}));
    EXPECT_TRUE(console.lines().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ScanFolder::archivePath()));
    EXPECT_TRUE(records().isEmpty());
    runFor(600);
    EXPECT_TRUE(isOnStack());
}

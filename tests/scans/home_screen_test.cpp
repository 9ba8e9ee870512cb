/*
 * Exercises the home screen's history list, capture panel and deletion through the shared
 * home-screen fixture. Scans are written to disk and to the store with addScan and saveTextRecord,
 * and then the screen is shown. The tests compare the console lines, the table and cells, what
 * stays on disk and in the store, and grabbed window pictures. Thumbnails load asynchronously, so
 * several tests poll isThumbnailPending before reading images. The helpers at the top build the
 * console text that the history read is expected to print.
 */
#include "HomeScreenFixture.h"

#include "platform/ui/ImageView.h"
#include "scans/home/HistoryCell.h"
#include "scans/text/TextViewController.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The folder's file URL in the text form the history read prints after "DirectoryURL".
QString folderUrl(const QString& folder) {
    return FileManager::fileUrlText(folder);
}

// The folder's listing as the read prints it; a folder that cannot be listed gives the text of an
// empty list.
QString listing(const QString& folder) {
    const Result<QStringList> entries = FileManager::contentsOfDirectory(folder);
    return FileManager::listingText(entries.ok() ? entries.value() : QStringList());
}

// The history cell at this row of section 0, or null when the row has no cell or the cell is not a
// HistoryCell.
HistoryCell* cellAt(ViewController& home, int row) {
    return qobject_cast<HistoryCell*>(home.tblView()->cellForRow({0, row}));
}
} // namespace

TEST_F(HomeScreenTest, LoadsWithThePanelHiddenAsksForARatingAndRoundsThePanelsTopCorners) {
    show();
    EXPECT_FALSE(home->bottomView()->isVisible());
    EXPECT_EQ(reviews->shown, 1);
    // The mask is sized only once layout has run, so the test waits for a non-zero width before
    // comparing it with the panel's size.
    ASSERT_TRUE(waitUntil([&] { return home->bottomView()->property("maskSize").toSizeF().width() > 0; }));
    EXPECT_EQ(home->bottomView()->property("maskCorners").toInt(), 1 | 2);
    EXPECT_DOUBLE_EQ(home->bottomView()->property("maskRadius").toDouble(), 15.0);
    EXPECT_EQ(home->bottomView()->property("maskSize").toSizeF(), home->bottomView()->size());

    // Every home screen asks at its load; the platform's rule (three a year) decides what shows.
    for (int i = 0; i < 3; ++i)
        Storyboard::named("Main").instantiate<ViewController>("ViewController")->view();
    EXPECT_EQ(reviews->shown, 3);
    EXPECT_EQ(StoreReviewController::promptDates().size(), 3);
}

TEST_F(HomeScreenTest, TheAddButtonShowsThePanelAndTheCrossHidesIt) {
    show();
    home->addBtn(nullptr);
    EXPECT_TRUE(home->bottomView()->isVisible());
    home->crossBtn(nullptr);
    EXPECT_FALSE(home->bottomView()->isVisible());
    drainMainQueue();
    EXPECT_EQ(navigation->presentedViewController(), nullptr) << "nothing was started";
}

TEST_F(HomeScreenTest, EscapeClosesTheCapturePanelAsItsCrossDoes) {
    show();
    home->addBtn(nullptr);
    ASSERT_TRUE(home->bottomView()->isVisible());
    QTest::keyClick(window->quickWindow(), Qt::Key_Escape);
    drainMainQueue();
    EXPECT_FALSE(home->bottomView()->isVisible());
    QTest::keyClick(window->quickWindow(), Qt::Key_Escape); // nothing left to close
    drainMainQueue();
    EXPECT_EQ(topScreen(), home.get());
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

TEST_F(HomeScreenTest, ThePanelsTwoTilesShareItsWidthEquallyAtEveryWindowWidth) {
    show();
    home->addBtn(nullptr);
    // Checked at the phone width and at a narrow and a wide width. At 320, for example, the tiles
    // differ by at most 1 px and together exceed 256 px.
    for (int width : {Window::phoneSize.width(), 320, 1024}) {
        SCOPED_TRACE(width);
        window->quickWindow()->resize(width, Window::phoneSize.height());
        drainMainQueue();
        QQuickItem* camera = findItem(home->view(), "cameraButton");
        QQuickItem* library = findItem(home->view(), "galleryButton");
        ASSERT_TRUE(camera && library);
        EXPECT_NEAR(camera->width(), library->width(), 1.0);
        EXPECT_GT(camera->width() + library->width(), width * 0.8) << "together they span the panel";
    }
}

TEST_F(HomeScreenTest, ThumbnailsFillTheirSquareKeepingTheAspectRatio) {
    // Three bands across the picture's long side: only the middle one fits the square when the overflow is
    // cropped; a picture stretched to the square would show all three.
    const auto banded = [](QSize size) {
        QImage picture(size, QImage::Format_RGB32);
        const bool wide = size.width() > size.height();
        const int third = (wide ? size.width() : size.height()) / 3;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const int band = (wide ? x : y) / third;
                picture.setPixel(x, y,
                                 band == 1   ? qRgb(0, 160, 0)
                                 : band == 0 ? qRgb(200, 0, 0)
                                             : qRgb(0, 0, 200));
            }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // High JPEG quality keeps the bands near their pure colours, within the thresholds checked
        // below.
        picture.save(&buffer, "JPEG", 95);
        return bytes;
    };
    for (const QSize size : {QSize(900, 300), QSize(300, 900)}) {
        // Folder::Empty gives a folder without a picture, so the banded file written next is its
        // only picture.
        const QString folder =
            addScan(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), Folder::Empty);
        ASSERT_FALSE(FileManager::createFile(folder + "/picture.png", banded(size)));
    }
    show();
    // Both rows must be visible and finished loading before the window is grabbed; runFor then
    // lets the last frame render.
    ASSERT_TRUE(waitUntil([&] {
        const QList<TableViewCell*> cells = home->tblView()->visibleCells();
        return cells.size() == 2 && std::none_of(cells.begin(), cells.end(), [](TableViewCell* cell) {
                   return static_cast<HistoryCell*>(cell)->isThumbnailPending();
               });
    }));
    runFor(100);
    const QImage shot = window->quickWindow()->grabWindow();
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        ImageView* view = cellAt(*home, row)->imgView();
        const QRectF square = view->mapRectToScene(view->boundingRect());
        // The image view must be square; a fill that crops the overflow then shows only the green
        // middle band.
        EXPECT_NEAR(square.width(), square.height(), 0.5);
        // Inside the border, every corner and the middle show the middle band.
        for (const QPointF at : {square.topLeft() + QPointF(4, 4), square.topRight() + QPointF(-5, 4),
                                 square.bottomLeft() + QPointF(4, -5), square.bottomRight() + QPointF(-5, -5),
                                 square.center()}) {
            const QColor seen = shot.pixelColor(at.toPoint());
            // Green above 100 with red and blue below 60 picks out the middle band despite JPEG
            // loss and scaling.
            EXPECT_GT(seen.green(), 100) << at.x() << "," << at.y();
            EXPECT_LT(seen.red(), 60) << at.x() << "," << at.y();
            EXPECT_LT(seen.blue(), 60) << at.x() << "," << at.y();
        }
    }
}

TEST_F(HomeScreenTest, TheRowCountSetsTheEmptyOrTheListState) {
    show();
    addScan("2024-05-01 10:00:00 AM");
    addScan("2024-05-01 11:00:00 AM");
    const ManagedObjectList both = context().fetch(TextModel::entityName).value();
    struct Case {
        ManagedObjectList records;
        int rows;
        bool empty;
    };
    // The table's row count and the empty or list state follow whatever list setTextData is given:
    // none, both records, or only the first.
    for (const Case& c : {Case{{}, 0, true}, Case{both, 2, false}, Case{{both.first()}, 1, false}}) {
        home->setTextData(c.records);
        EXPECT_EQ(home->numberOfRowsInSection(*home->tblView(), 0), c.rows);
        EXPECT_EQ(isEmptyState(), c.empty);
        EXPECT_EQ(isListState(), !c.empty);
    }
}

TEST_F(HomeScreenTest, AnEmptyStoreListsNothingPrintsNothingAndShowsTheEmptyState) {
    show();
    EXPECT_TRUE(console.lines().isEmpty()) << console.lines().join("\n").toStdString();
    EXPECT_TRUE(home->textData().isEmpty());
    EXPECT_TRUE(isEmptyState());
    EXPECT_EQ(home->tblView()->numberOfRows(), 0);
}

TEST_F(HomeScreenTest, TheHistoryReadListsNewestFirstAndPrunesScansWhoseFolderIsEmpty) {
    // a has a picture, b an empty folder and c no folder. d's record carries another
    // installation's path, and its folder is looked up under this archive.
    const QString a = addScan("2024-05-01 10:00:00 AM");
    const QString b = addScan("2024-05-01 11:00:00 AM", Folder::Empty);
    const QString c = addScan("2024-05-01 12:00:00 PM", Folder::Missing);
    // Saved by an earlier installation whose documents folder was elsewhere.
    const QString d = addScan("2024-05-01 13:00:00 PM", Folder::WithPicture,
                              "/var/mobile/Containers/Data/Application/0A1B/Documents/Pixel_ARCHIVE");
    show();

    const QStringList lines = console.lines();
    ASSERT_GE(lines.size(), 10);
    // Read newest first. d and a print their folder, listing and image files; c, which cannot be
    // listed, prints only its folder; b prints two empty listings and is then pruned.
    EXPECT_EQ(
        lines.mid(0, 10),
        QStringList({"DirectoryURL" + folderUrl(d), listing(d), "imageFilesss: " + listing(d),
                     "DirectoryURL" + folderUrl(c), "DirectoryURL" + folderUrl(b), "[]", "imageFilesss: []",
                     "DirectoryURL" + folderUrl(a), listing(a), "imageFilesss: " + listing(a)}));

    // Only b leaves the list and the store; the store gives the survivors back oldest first.
    EXPECT_EQ(listedTitles(), QStringList({"Text of 2024-05-01 13:00:00 PM", "Text of 2024-05-01 12:00:00 PM",
                                           "Text of 2024-05-01 10:00:00 AM"}))
        << "newest first; the scan with the missing folder stays";
    EXPECT_EQ(storedTitles(), QStringList({"Text of 2024-05-01 10:00:00 AM", "Text of 2024-05-01 12:00:00 PM",
                                           "Text of 2024-05-01 13:00:00 PM"}));
    EXPECT_TRUE(QFileInfo(b).isDir()) << "the empty folder stays on disk";
    EXPECT_TRUE(isListState());
    EXPECT_EQ(home->tblView()->numberOfRows(), 3);
}

TEST_F(HomeScreenTest, WhenNoFolderCanBeListedEveryScanIsStillListed) {
    addScan("2024-05-01 10:00:00 AM", Folder::Missing);
    addScan("2024-05-01 11:00:00 AM", Folder::Missing);
    show();
    EXPECT_EQ(home->textData().size(), 2);
    const QStringList lines = console.lines();
    ASSERT_GE(lines.size(), 2);
    // Folders that cannot be listed print their DirectoryURL line and nothing more, and are
    // neither pruned nor hidden.
    EXPECT_TRUE(lines.at(0).startsWith("DirectoryURL") && lines.at(1).startsWith("DirectoryURL"));
    EXPECT_TRUE(lines.filter("imageFilesss").isEmpty()) << "the read prints only the DirectoryURL lines";
    EXPECT_TRUE(isListState());
}

// A scan folder that is a link could lead anywhere: to "/" (whose listing would be printed and whose first
// entry shown), or to an empty folder elsewhere (which would have the record pruned). Links are not
// followed: such a scan stays in the store and in the list, as one whose folder cannot be read.
TEST_F(HomeScreenTest, ScanFoldersThatAreLinksAreNeitherListedNorPruned) {
    QTemporaryDir elsewhere;
    // Both scans are made with Folder::Missing, so the links can take the places of their folders.
    const QString toRoot = addScan("2024-05-01 10:00:00 AM", Folder::Missing);
    const QString toEmpty = addScan("2024-05-01 11:00:00 AM", Folder::Missing);
    ASSERT_TRUE(QDir().mkpath(ScanFolder::archivePath()));
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), toRoot));
    ASSERT_TRUE(QFile::link(elsewhere.path(), toEmpty));
    show();

    EXPECT_EQ(console.lines().mid(0, 2),
              QStringList({"DirectoryURL" + folderUrl(toEmpty), "DirectoryURL" + folderUrl(toRoot)}));
    EXPECT_TRUE(console.lines().filter("imageFilesss").isEmpty()) << "nothing behind a link is listed";
    EXPECT_EQ(home->textData().size(), 2);
    EXPECT_EQ(storedTitles().size(), 2);
    // The read leaves the link's target in place.
    EXPECT_TRUE(QDir(elsewhere.path()).exists());
}

TEST_F(HomeScreenTest, AFailingFetchWritesItsLineAndShowsTheEmptyState) {
    addScan("2024-05-01 10:00:00 AM");
    show();
    ASSERT_EQ(home->textData().size(), 1);
    // Another connection takes the records' table away: the next read of the store fails.
    sqlite3* other = nullptr;
    sqlite3_open_v2(storePath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE \"TextModel\"", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(other);
    console.clear();

    home->viewWillAppear(false);
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_TRUE(console.lines().first().startsWith("Could not fetch. "))
        << console.lines().first().toStdString();
    // The failed fetch leaves the list empty instead of keeping the record read earlier.
    EXPECT_TRUE(home->textData().isEmpty());
    EXPECT_TRUE(isEmptyState());
}

TEST_F(HomeScreenTest, WithoutTheAppDelegateTheReadOnlyEmptiesTheList) {
    addScan("2024-05-01 10:00:00 AM");
    show();
    ASSERT_EQ(home->textData().size(), 1);
    console.clear();
    Application::shared().setDelegate(nullptr);
    // With no app delegate there is no container to read, so fetchHistory clears the list and
    // prints nothing.
    home->fetchHistory();
    EXPECT_TRUE(home->textData().isEmpty());
    EXPECT_TRUE(console.lines().isEmpty());
    // Restored so the rest of the fixture runs with the app delegate again.
    Application::shared().setDelegate(&delegate);
}

TEST_F(HomeScreenTest, CellsShowTextDateAndAThumbnailDecodedAtTheirOwnSize) {
    // A 12 MP photo: the row gets a small decode of it, never the whole bitmap.
    const QString big = addScan("2024-05-01 10:00:00 AM", Folder::Missing);
    ASSERT_FALSE(FileManager::createDirectory(big, true).has_value());
    ASSERT_FALSE(FileManager::createFile(big + "/photo.png", pageJpeg({4032, 3024})).has_value());
    // A record with neither title nor date, whose only file is not a picture.
    saveTextRecord(ScanFolder::archivePath() + "/DSbare", {}, "B", {}, {}); // no title, no date
    ASSERT_FALSE(FileManager::createDirectory(ScanFolder::archivePath() + "/DSbare", true).has_value());
    ASSERT_FALSE(
        FileManager::createFile(ScanFolder::archivePath() + "/DSbare/x.png", "not a picture").has_value());
    show();
    ASSERT_EQ(home->textData().size(), 2);

    // The bare record lists first and the photo second; both labels of the bare row stay empty.
    HistoryCell* bare = cellAt(*home, 0);
    HistoryCell* photo = cellAt(*home, 1);
    ASSERT_TRUE(bare && photo);
    EXPECT_EQ(bare->lblOne()->property("text").toString(), "");
    EXPECT_EQ(bare->lblTwo()->property("text").toString(), "");
    EXPECT_EQ(photo->lblOne()->property("text").toString(), "Text of 2024-05-01 10:00:00 AM");
    EXPECT_EQ(photo->lblTwo()->property("text").toString(), "01/05/2024");
    EXPECT_DOUBLE_EQ(photo->imgView()->borderWidth(), 1.0);
    EXPECT_EQ(photo->imgView()->borderColor(), QColor::fromRgbF(0, 0, 0, 0.25f));
    // Rows are 100 points high.
    EXPECT_DOUBLE_EQ(home->heightForRowAt(*home->tblView(), {0, 1}), 100.0);

    ASSERT_TRUE(waitUntil([&] { return !photo->isThumbnailPending() && !bare->isThumbnailPending(); }));
    const QImage thumbnail = photo->imgView()->image();
    ASSERT_FALSE(thumbnail.isNull());
    // The 4032×3024 picture comes back at most 400 px wide, with its 1.333 aspect kept within
    // 0.02.
    EXPECT_LE(thumbnail.width(), 400) << "decoded at the row's size";
    EXPECT_NEAR(double(thumbnail.width()) / thumbnail.height(), 4032.0 / 3024.0, 0.02);
    const QImage placeholder = bare->imgView()->image();
    EXPECT_FALSE(placeholder.isNull()) << "a file that is not a picture shows the placeholder";
    EXPECT_NE(placeholder, thumbnail);
}

TEST_F(HomeScreenTest, AnEmptiedOrMissingFolderShowsThePlaceholderNotAnotherScansPicture) {
    const QString first = addScan("2024-05-01 10:00:00 AM");
    const QString second = addScan("2024-05-01 11:00:00 AM");
    show();
    HistoryCell* cell = cellAt(*home, 0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(waitUntil([&] { return !cell->isThumbnailPending(); }));
    const QImage picture = cell->imgView()->image();

    // The folder empties after the read: its row shows the placeholder.
    ASSERT_FALSE(FileManager::removeItem(second + "/2024-05-01 11:00:00 AM.png").has_value());
    home->tblView()->reloadData();
    drainMainQueue();
    cell = cellAt(*home, 0);
    ASSERT_TRUE(cell);
    EXPECT_NE(cell->imgView()->image(), picture);
    const QImage placeholder = cell->imgView()->image();

    // The folder goes: the error goes to the console and the row shows the placeholder.
    ASSERT_FALSE(FileManager::removeItem(first).has_value());
    console.clear();
    home->tblView()->reloadData();
    drainMainQueue();
    ASSERT_TRUE(cellAt(*home, 1));
    EXPECT_EQ(cellAt(*home, 1)->imgView()->image(), placeholder);
    EXPECT_TRUE(console.lines().contains(FileManager::contentsOfDirectory(first).error().debugDescription()));
}

// A row shows two lines of a scan's text at most, so it is given only the start of it: a 10 MB text
// costs the list nothing to lay out, and what shows is the same.
TEST(HistoryCell, TheTitleIsTheStartOfTheTextNeverHalfACharacter) {
    // A title stops at three lines or at 600 UTF-16 units. A surrogate pair that straddles unit
    // 600 is dropped whole, leaving 599 units.
    const QString emoji = QStringLiteral("\U0001F600");
    const struct {
        const char* name;
        QString text;
        QString title;
    } cases[] = {
        {"one line", QStringLiteral("One line"), QStringLiteral("One line")},
        {"five lines", QStringLiteral("a\nb\nc\nd\ne"), QStringLiteral("a\nb\nc")},
        {"10 MB in one line", QString(10'000'000, QLatin1Char('x')), QString(600, QLatin1Char('x'))},
        {"a character of two halves at the cut", QString(599, QLatin1Char('x')) + emoji,
         QString(599, QLatin1Char('x'))},
        {"nothing", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HistoryCell::title(c.text), c.title);
    }
}

TEST_F(HomeScreenTest, ARowShowsOnlyTheStartOfAVeryLongText) {
    const QString name = QStringLiteral("2024-05-01 10:00:00 AM");
    addScan(name);
    const std::shared_ptr<ManagedObject> record = context().fetch(TextModel::entityName).value().first();
    // A million-character title is stored; the row's label must hold only its first 600
    // characters.
    record->setValue(TextModel::headOne, QString(1'000'000, QLatin1Char('w')));
    ASSERT_FALSE(context().save().has_value());
    show();
    TableViewCell* cell = home->tblView()->cellForRow({0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(static_cast<HistoryCell*>(cell)->lblOne()->property("text").toString(),
              QString(600, QLatin1Char('w')));
}

TEST_F(HomeScreenTest, SelectingARowPushesTheTextScreenForItsRecordWithoutAnimation) {
    addScan("2024-05-01 10:00:00 AM");
    addScan("2024-05-01 11:00:00 AM");
    show();
    // Rows list newest first, so row 1 is the older scan, whose text the pushed screen shows once
    // it has appeared.
    home->tblView()->selectRow(1);
    auto* text = qobject_cast<TextViewController*>(topScreen());
    ASSERT_NE(text, nullptr) << "pushed at once, without animation";
    EXPECT_EQ(text->person(), home->textData().at(1));
    // A row pushes with fromTbl true and hands over no picture.
    EXPECT_EQ(text->fromTbl(), std::optional<bool>(true));
    EXPECT_EQ(text->selectImage(), nullptr);
    ASSERT_TRUE(home->tblView()->indexPathForSelectedRow().has_value()) << "the row stays selected";
    ASSERT_TRUE(waitUntil([&] { return text->isAppeared(); }));
    EXPECT_EQ(text->txtView()->property("text").toString(), "Text of 2024-05-01 10:00:00 AM");
}

TEST_F(HomeScreenTest, TheDeleteAlertAsksFirstAndCancelLeavesEverything) {
    const QString folder = addScan("2024-05-01 10:00:00 AM");
    show();
    // Committing a swipe delete only asks; the record and folder stay until Delete is tapped.
    home->commitEditingStyle(*home->tblView(), TableViewDataSource::EditingStyle::Delete, {0, 0});
    auto* alert = presented<AlertController>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Delete File");
    EXPECT_EQ(alert->message(), "Are you sure you want to delete this file?");
    EXPECT_EQ(alert->preferredStyle(), AlertController::Style::Alert);
    ASSERT_EQ(alert->actions().size(), 2);
    EXPECT_EQ(alert->actions().at(0).title, "Cancel");
    EXPECT_EQ(alert->actions().at(0).style, AlertAction::Style::Cancel);
    EXPECT_EQ(alert->actions().at(1).title, "Delete");
    EXPECT_EQ(alert->actions().at(1).style, AlertAction::Style::Destructive);

    alert->tapAction(QStringLiteral("Cancel"));
    ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
    // runFor leaves time for any delayed deletion; nothing may go.
    runFor(50);
    EXPECT_EQ(home->textData().size(), 1);
    EXPECT_EQ(home->tblView()->numberOfRows(), 1);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(storedTitles().size(), 1);
}

TEST_F(HomeScreenTest, DeleteRemovesTheRecordTheFolderAndTheRowThenReloads) {
    const QString older = addScan("2024-05-01 10:00:00 AM");
    const QString newer = addScan("2024-05-01 11:00:00 AM");
    show();
    // Row 0 is the newer scan, so Delete removes that folder and keeps the older one.
    home->showDeleteAlert(0);
    console.clear();
    ASSERT_TRUE(presented<AlertController>()->tapAction(QStringLiteral("Delete")));
    ASSERT_TRUE(waitUntil([&] { return home->textData().size() == 1; }));
    EXPECT_EQ(console.lines(), QStringList({"Local path removed successfully"}));
    EXPECT_FALSE(QFileInfo::exists(newer));
    EXPECT_TRUE(QFileInfo(older).isDir());
    EXPECT_EQ(storedTitles(), QStringList({"Text of 2024-05-01 10:00:00 AM"}));
    EXPECT_EQ(listedTitles(), storedTitles());
    EXPECT_EQ(home->tblView()->numberOfRows(), 1);

    // The last row: the count asked by the deletion and the reload after it is zero.
    home->deleteRecord(0);
    EXPECT_EQ(home->tblView()->numberOfRows(), 0) << "the row goes at once";
    EXPECT_TRUE(isEmptyState());
    drainMainQueue();
    EXPECT_TRUE(isEmptyState());
    EXPECT_TRUE(storedTitles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(older));
}

TEST_F(HomeScreenTest, WhenTheSaveAfterADeleteFailsTheRowAndFolderGoAllTheSame) {
    const QString folder = addScan("2024-05-01 10:00:00 AM");
    addScan("2024-05-01 11:00:00 AM");
    show();
    console.clear();
    {
        // While the lock is held, the store's save fails; the row and the folder still go.
        StoreWriteLock lock;
        home->deleteRecord(1); // the older scan
    }
    const QStringList lines = console.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), "Local path removed successfully") << "the folder goes before the save";
    EXPECT_TRUE(lines.at(1).startsWith("Error while deleting: Error Domain=")) << lines.at(1).toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(listedTitles(), QStringList({"Text of 2024-05-01 11:00:00 AM"}));
    EXPECT_EQ(home->tblView()->numberOfRows(), 1);
    EXPECT_TRUE(context().hasChanges()) << "the deletion stays pending in the context";
    drainMainQueue();
    EXPECT_EQ(home->tblView()->numberOfRows(), 1);

    // An index past the end of the list changes nothing.
    home->deleteRecord(5); // a row that is not there
    EXPECT_EQ(home->textData().size(), 1);
}

namespace {
// The row view on screen that shows this row.
QQuickItem* rowView(ViewController& home, int row) {
    // Climbs from the cell's content to the enclosing QQuickSwipeDelegate; the result is null when
    // the row has no cell or no such ancestor.
    TableViewCell* cell = home.tblView()->cellForRow({0, row});
    QQuickItem* view = cell ? cell->contentView() : nullptr;
    while (view && !view->inherits("QQuickSwipeDelegate"))
        view = view->parentItem();
    return view;
}

void saveShot(Window& window, const QString& name) {
    const QImage shot = window.quickWindow()->grabWindow();
    // Every screenshot must be phone-sized; it is written to disk only when
    // GLYPHORA_SCREENSHOT_DIR is set.
    EXPECT_EQ(shot.size(), Window::phoneSize);
    const QString directory = qEnvironmentVariable("GLYPHORA_SCREENSHOT_DIR");
    if (!directory.isEmpty()) {
        QDir().mkpath(directory);
        EXPECT_TRUE(shot.save(directory + QLatin1Char('/') + name));
    }
}
} // namespace

// The home screen as a user sees it: empty, then listing scans of real photos, then a row swiped to Delete
// with its confirmation up. The pictures go to $GLYPHORA_SCREENSHOT_DIR when that variable is set.
TEST_F(HomeScreenTest, TheHomeScreenOnScreen) {
    show();
    runFor(100);
    saveShot(*window, "home-empty.png");

    const QStringList photos{"p03_port_2col.jpg",   "p02_sheet_rot_heading.jpg",
                             "p05_port_letter.jpg", "p06_12mp_heading_large.jpg",
                             "p01_small_clean.png", "p07_8mp_lowcontrast_noise.jpg"};
    const QStringList titles{
        "Redistribution and use in source and binary forms, with or without modification",
        "Shopping list\nMilk, eggs, flour, two lemons",
        "Dear Ms. Alvarez,\nThank you for your letter",
        "GNU GENERAL PUBLIC LICENSE\nVersion 3, 29 June 2007",
        "Meeting notes: budget review",
        "The quick brown fox jumps over the lazy dog"};
    for (int i = 0; i < photos.size(); ++i) {
        const QString source = QStringLiteral(GLYPHORA_OCR_SAMPLES "/") + photos.at(i);
        // The whole test is skipped at the first sample file that is missing.
        if (!QFile::exists(source))
            GTEST_SKIP() << "no OCR samples beside the repository";
        // i fills both places in the stamp, e.g. i = 2 puts 3 in the first and makes the hour 12,
        // so every folder name differs.
        const QString stamp = QStringLiteral("2024-05-0%1 1%2:03:22 PM").arg(i + 1).arg(i);
        const QString folder = ScanFolder::newFolderPath(stamp);
        ASSERT_FALSE(FileManager::createDirectory(folder, true).has_value());
        ASSERT_TRUE(QFile::copy(source, folder + "/" + stamp + ".png"));
        // The fifth record's date is stored in the stamp form, not in the day/month/year form the
        // others use.
        saveTextRecord(folder, titles.at(i), "B", titles.at(i),
                       i == 4 ? QStringLiteral("2024-05-05 14:03:22 PM")
                              : QStringLiteral("0%1/05/2024").arg(i + 1));
    }
    // viewWillAppear rereads the store, because the screen was shown before these scans were
    // written.
    home->viewWillAppear(false);
    drainMainQueue();
    ASSERT_TRUE(waitUntil([&] {
        for (TableViewCell* cell : home->tblView()->visibleCells())
            if (static_cast<HistoryCell*>(cell)->isThumbnailPending())
                return false;
        return home->tblView()->visibleCells().size() >= 6;
    }));
    runFor(100);
    saveShot(*window, "home-list.png");

    // A finger swipes the second row to the left and taps Delete.
    QQuickItem* row = rowView(*home, 1);
    ASSERT_NE(row, nullptr);
    // The press starts 40 px inside the row's right edge, moves left 200 px in 10 px steps 5 ms
    // apart, and releases there.
    const QPointF start = row->mapToScene(QPointF(row->width() - 40, row->height() / 2));
    QTest::mousePress(window->quickWindow(), Qt::LeftButton, {}, start.toPoint());
    for (int dx = 10; dx <= 200; dx += 10)
        QTest::mouseMove(window->quickWindow(), (start - QPointF(dx, 0)).toPoint(), 5);
    QTest::mouseRelease(window->quickWindow(), Qt::LeftButton, {}, (start - QPointF(200, 0)).toPoint());
    runFor(400);
    // A swipe position of -1 means the delegate is fully open on its right-side item, where the
    // Delete button sits.
    EXPECT_DOUBLE_EQ(row->property("swipe").value<QObject*>()->property("position").toDouble(), -1.0)
        << "open";
    // 48 px from the right edge falls on that Delete button.
    const QPointF deleteButton = row->mapToScene(QPointF(row->width() - 48, row->height() / 2));
    QTest::mouseClick(window->quickWindow(), Qt::LeftButton, {}, deleteButton.toPoint());
    auto* alert = presented<AlertController>();
    ASSERT_NE(alert, nullptr) << "the swipe's Delete asks first";
    ASSERT_TRUE(waitUntil([&] { return alert->isAppeared(); }));
    runFor(300);
    saveShot(*window, "home-delete-alert.png");
    // Cancelling keeps all six rows.
    alert->tapAction(QStringLiteral("Cancel"));
    ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
    EXPECT_EQ(home->textData().size(), 6);
}

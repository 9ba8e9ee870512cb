/*
 * Tests how scan records are saved, updated and read back through the application delegate's
 * persistent container, and how scan folders in the archive are resolved, listed and removed. Each
 * ScanStoreTest gets a fresh temporary app home, a console recorder that captures printed lines,
 * and an AppDelegate that is installed as the shared application's delegate for the length of the
 * test. storedRecords opens a second container on the same file, so checks see what reached disk
 * rather than what the delegate's context holds. Holding a StoreWriteLock makes saves fail. A
 * death test reruns this binary as a child process against an unreadable store file and checks
 * that the failed load ends that process.
 */
#include "StoreWriteLock.h"
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "platform/core/ApplicationDirectories.h"
#include "platform/core/Console.h"
#include "platform/core/FileManager.h"
#include "platform/runtime/Application.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/PersistentContainer.h"
#include "platform/store/PersistentStore.h"
#include "scans/store/ScanFolder.h"
#include "scans/store/ScanStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// Environment variable through which the death test hands its temporary home to the child process;
// the child test runs only when it is set.
const char* childHomeVariable = "GLYPHORA_STORE_CHILD_HOME";
// Used both as the suffix after "DS" in scan folder names and as the image file's base name, so
// tests can rebuild the expected paths.
const QString stamp = QStringLiteral("2024-05-01 14:03:22 PM");

// The tests check whether this file exists to tell whether the store has been opened at all.
QString storePath() {
    return ApplicationDirectories::applicationSupportDirectory() + QStringLiteral("/HistoryData.sqlite");
}

// Returns empty bytes when the file cannot be opened, so a missing store never matches non-empty
// expected content.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The scan records as a fresh container on the store file reads them.
ManagedObjectList storedRecords() {
    // A separate container rather than the delegate's, so changes still pending in the delegate's
    // view context are not counted.
    PersistentContainer container(QStringLiteral("HistoryData"));
    container.loadPersistentStores({});
    Result<ManagedObjectList> records = container.viewContext().fetch(TextModel::entityName);
    // A failed fetch fails the calling test and also yields an empty list, so later size checks
    // still run instead of crashing.
    EXPECT_TRUE(records.ok());
    return records.ok() ? records.value() : ManagedObjectList();
}

// Makes a scan folder holding one image file; returns the folder's path.
QString makeScanFolder(const QString& name) {
    const QString folder = ScanFolder::archivePath() + QLatin1Char('/') + name;
    // Both FileManager calls return an empty optional on success, so any returned error fails the
    // test here. The image's content is never checked; only its name and existence matter.
    EXPECT_FALSE(FileManager::createDirectory(folder, true).has_value());
    EXPECT_FALSE(FileManager::createFile(folder + QLatin1Char('/') + stamp + QStringLiteral(".png"), "jpeg")
                     .has_value());
    return folder;
}

// Members are built in declaration order, so the temporary home exists before the AppDelegate and
// outlives it. SetUp installs the delegate so the save and update helpers can reach a store;
// TearDown clears it so no later test keeps a pointer to a destroyed delegate.
class ScanStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Application::shared().setDelegate(&delegate); }
    void TearDown() override { Application::shared().setDelegate(nullptr); }

    // The first call opens the store, as the first test shows, so calling this has a side effect.
    ManagedObjectContext& context() { return delegate.persistentContainer().viewContext(); }

    TemporaryAppHome home;
    ConsoleRecorder console;
    AppDelegate delegate;
};

} // namespace

// The container is created lazily: neither it nor the store file exists until
// persistentContainer() is first called, and later calls return the same object.
TEST_F(ScanStoreTest, TheContainerIsMadeAtTheFirstStoreAccessAndKept) {
    EXPECT_FALSE(delegate.hasPersistentContainer());
    EXPECT_FALSE(QFileInfo::exists(storePath()));
    PersistentContainer& container = delegate.persistentContainer();
    EXPECT_EQ(container.name(), QStringLiteral("HistoryData"));
    EXPECT_TRUE(container.isLoaded());
    EXPECT_EQ(&delegate.persistentContainer(), &container);
    EXPECT_TRUE(QFileInfo::exists(storePath()));
}

TEST_F(ScanStoreTest, SaveInsertsOneRecordWithTheFiveValues) {
    // newFolderPath joins the archive folder under documents, the prefix "DS" and the stamp, with
    // no separator between the prefix and the stamp.
    const QString folder = ScanFolder::newFolderPath(stamp);
    EXPECT_EQ(folder,
              ApplicationDirectories::documentsDirectory() + QStringLiteral("/Pixel_ARCHIVE/DS") + stamp);
    // The five arguments land in fileImage, headOne, headTwo, textString and fileDate in that
    // order, as the checks below confirm.
    saveTextRecord(folder, QStringLiteral("Line one\nLine two"), QStringLiteral("B"),
                   QStringLiteral("Line one\nLine two"), QStringLiteral("01/05/2024"));
    // A successful insert prints nothing and leaves no pending changes in the view context.
    EXPECT_TRUE(console.lines().isEmpty());
    EXPECT_FALSE(context().hasChanges());

    const ManagedObjectList records = storedRecords();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(recordText(*records[0], TextModel::fileImage), folder);
    EXPECT_EQ(recordText(*records[0], TextModel::headOne), QStringLiteral("Line one\nLine two"));
    EXPECT_EQ(recordText(*records[0], TextModel::headTwo), QStringLiteral("B"));
    EXPECT_EQ(recordText(*records[0], TextModel::textString), QStringLiteral("Line one\nLine two"));
    EXPECT_EQ(recordText(*records[0], TextModel::fileDate), QStringLiteral("01/05/2024"));
}

TEST_F(ScanStoreTest, UpdateChangesTextAndDateAndKeepsFolderAndMarker) {
    saveTextRecord(QStringLiteral("/docs/Pixel_ARCHIVE/DS") + stamp, QStringLiteral("old"),
                   QStringLiteral("B"), QStringLiteral("old"), QStringLiteral("01/05/2024"));
    Result<ManagedObjectList> fetched = context().fetch(TextModel::entityName);
    ASSERT_TRUE(fetched.ok());
    ASSERT_EQ(fetched.value().size(), 1);

    // Sets headOne, textString and fileDate from the three strings, saves, and on success prints a
    // count line; fileImage and headTwo are left as they were.
    updateTextRecords(fetched.value()[0], QStringLiteral("new"), QStringLiteral("new body"),
                      QStringLiteral("2024-05-02 09:15:00 AM"));
    EXPECT_EQ(console.lines(), QStringList{"Updated 1 objects successfully in CoreData"});
    const ManagedObjectList records = storedRecords();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(recordText(*records[0], TextModel::headOne), QStringLiteral("new"));
    EXPECT_EQ(recordText(*records[0], TextModel::textString), QStringLiteral("new body"));
    EXPECT_EQ(recordText(*records[0], TextModel::fileDate), QStringLiteral("2024-05-02 09:15:00 AM"));
    EXPECT_EQ(recordText(*records[0], TextModel::fileImage),
              QStringLiteral("/docs/Pixel_ARCHIVE/DS") + stamp);
    EXPECT_EQ(recordText(*records[0], TextModel::headTwo), QStringLiteral("B"));
}

TEST_F(ScanStoreTest, FailedSavesWriteTheirLinesKeepTheEditAndWithdrawTheInsertion) {
    saveTextRecord(QStringLiteral("/f"), QStringLiteral("kept"), QStringLiteral("B"), QStringLiteral("kept"),
                   QStringLiteral("d"));
    const std::shared_ptr<ManagedObject> record = context().fetch(TextModel::entityName).value().first();
    bool inserted = true;
    bool updated = true;
    {
        // While the lock is held, writes are refused, so both the insert and the update report
        // false.
        StoreWriteLock lock;
        inserted = saveTextRecord(QStringLiteral("/g"), QStringLiteral("second"), QStringLiteral("B"),
                                  QStringLiteral("second"), QStringLiteral("d"));
        updated = updateTextRecords(record, QStringLiteral("edited"), QStringLiteral("edited"),
                                    QStringLiteral("d2"));
    }
    EXPECT_FALSE(inserted);
    EXPECT_FALSE(updated);
    // Repeats the failure directly to obtain the Error object, because the printed lines embed its
    // descriptions and must match them exactly.
    const std::optional<Error> busy = [&] {
        StoreWriteLock lock;
        record->setValue(TextModel::headOne, QStringLiteral("edited"));
        return context().save();
    }();
    ASSERT_TRUE(busy.has_value());
    // There are exactly two lines, one per failed helper call, so the direct save prints nothing.
    // A failed insert prints the full and userInfo descriptions; a failed update prints only the
    // full one.
    ASSERT_EQ(console.lines().size(), 2);
    EXPECT_EQ(console.lines()[0], QStringLiteral("Could not save. ") + busy->fullDescription() +
                                      QStringLiteral(", ") + busy->userInfoDescription());
    EXPECT_EQ(console.lines()[1], QStringLiteral("Updating Core Data Failed: ") + busy->fullDescription());
    // The refused insert never reached the file.
    EXPECT_EQ(storedRecords().size(), 1);

    // The edit stays pending in the context and the next save writes it; the refused insertion was withdrawn,
    // so no scan the user was told was not saved appears later.
    EXPECT_TRUE(context().hasChanges());
    // Once the lock is released, the edit left pending in the context saves.
    ASSERT_FALSE(context().save().has_value());
    const ManagedObjectList records = storedRecords();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(recordText(*records[0], TextModel::headOne), QStringLiteral("edited"));
}

TEST_F(ScanStoreTest, UpdatingADeletedRecordIsReportedAsAFailure) {
    saveTextRecord(QStringLiteral("/f"), QStringLiteral("gone"), QStringLiteral("B"), QStringLiteral("gone"),
                   QStringLiteral("d"));
    const std::shared_ptr<ManagedObject> record = context().fetch(TextModel::entityName).value().first();
    context().deleteObject(record);
    ASSERT_FALSE(context().save().has_value());
    // Both the deleted record and a null pointer each produce one failure line, and neither brings
    // a record back.
    updateTextRecords(record, QStringLiteral("lost"), QStringLiteral("lost"), QStringLiteral("d2"));
    updateTextRecords(nullptr, QStringLiteral("lost"), QStringLiteral("lost"), QStringLiteral("d2"));
    ASSERT_EQ(console.lines().size(), 2);
    EXPECT_TRUE(console.lines()[0].startsWith(QStringLiteral("Updating Core Data Failed: Error Domain=")));
    EXPECT_TRUE(storedRecords().isEmpty());
}

TEST_F(ScanStoreTest, RemovingAPathRemovesItWithEverythingInIt) {
    const QString folder = makeScanFolder(QStringLiteral("DS") + stamp);
    // Removes the folder together with its image but keeps the archive folder itself.
    removeLocalPath(folder);
    EXPECT_EQ(console.lines(), QStringList{"Local path removed successfully"});
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo(ScanFolder::archivePath()).isDir());

    console.clear();
    removeLocalPath(folder);
    // The folder is already gone, so removeItem returns an error here; its debug description is
    // what removeLocalPath must have printed.
    const Error missing = *FileManager::removeItem(folder);
    EXPECT_EQ(console.lines(), QStringList{QStringLiteral("------Error ") + missing.debugDescription()});
}

TEST_F(ScanStoreTest, AFolderSavedUnderAnEarlierInstallationIsFoundInTheCurrentOne) {
    const QString folder = makeScanFolder(QStringLiteral("DS") + stamp);
    const QString earlier =
        QStringLiteral("/var/mobile/Containers/Data/Application/0F3A/Documents/Pixel_ARCHIVE/DS") + stamp;
    // A fileImage saved under another installation's documents folder maps to the folder of the
    // same name in the current archive.
    EXPECT_EQ(ScanFolder::path(earlier), folder);
    const Result<QStringList> contents = ScanFolder::contents(earlier);
    ASSERT_TRUE(contents.ok());
    // contents lists full paths of the folder's files; a name that has no folder in the archive
    // gives a failed result.
    EXPECT_EQ(contents.value(), QStringList{folder + QLatin1Char('/') + stamp + QStringLiteral(".png")});
    EXPECT_FALSE(ScanFolder::contents(QStringLiteral("/old/Pixel_ARCHIVE/DSmissing")).ok());
}

// However odd a record's fileImage, its folder lies inside the archive; values that name no folder there
// list nothing and remove nothing, so one bad record cannot take the archive or the documents with it.
TEST_F(ScanStoreTest, HostileFileImagesNeverReachOutsideTheArchive) {
    makeScanFolder(QStringLiteral("DS") + stamp);
    const QString documentsFile = ApplicationDirectories::documentsDirectory() + QStringLiteral("/keep.txt");
    ASSERT_FALSE(FileManager::createFile(documentsFile, "keep").has_value());

    // Values that give no usable folder name: absent, empty, the root, the archive itself, dot and
    // dot-dot forms, and a name holding a NUL character.
    const std::optional<QString> noFolder[] = {
        std::nullopt,
        QString(),
        QStringLiteral("/"),
        QStringLiteral("/docs/Pixel_ARCHIVE/"),
        QStringLiteral("."),
        QStringLiteral(".."),
        QStringLiteral("/docs/Pixel_ARCHIVE/."),
        QStringLiteral("/docs/Pixel_ARCHIVE/.."),
        QStringLiteral("/docs/Pixel_ARCHIVE/DS") + stamp + QStringLiteral("/.."),
        QStringLiteral("/docs/Pixel_ARCHIVE/bad") + QChar(0),
    };
    for (const std::optional<QString>& fileImage : noFolder) {
        SCOPED_TRACE(qPrintable(fileImage.value_or(QStringLiteral("(absent)"))));
        console.clear();
        // For each value, path is empty and contents fails; removeLocalPath, given that empty
        // optional, prints exactly one error line and removes nothing.
        EXPECT_FALSE(ScanFolder::path(fileImage).has_value());
        EXPECT_FALSE(ScanFolder::contents(fileImage).ok());
        removeLocalPath(ScanFolder::path(fileImage));
        ASSERT_EQ(console.lines().size(), 1);
        EXPECT_TRUE(console.lines()[0].startsWith(QStringLiteral("------Error ")));
        EXPECT_TRUE(QFileInfo::exists(ScanFolder::archivePath() + QStringLiteral("/DS") + stamp +
                                      QLatin1Char('/') + stamp + QStringLiteral(".png")));
        EXPECT_TRUE(QFileInfo::exists(documentsFile));
    }

    // Names that climb or look like other folders still land inside the archive.
    const QString inside[] = {QStringLiteral("../../Documents"),
                              QStringLiteral("/docs/Pixel_ARCHIVE/../../keep.txt"),
                              QStringLiteral("Pixel_ARCHIVE"), QStringLiteral("~"), QStringLiteral("...")};
    for (const QString& fileImage : inside) {
        SCOPED_TRACE(qPrintable(fileImage));
        const std::optional<QString> folder = ScanFolder::path(fileImage);
        ASSERT_TRUE(folder.has_value());
        // Whatever the input looks like, the resolved folder's parent is the archive itself, so
        // removing it cannot touch the documents file.
        EXPECT_EQ(QFileInfo(*folder).absolutePath(), QFileInfo(ScanFolder::archivePath()).absoluteFilePath());
        removeLocalPath(folder);
        EXPECT_TRUE(QFileInfo::exists(documentsFile));
    }
}

TEST_F(ScanStoreTest, WithoutAnAppDelegateTheStoreIsNeverOpened) {
    // Clears the delegate installed by SetUp, so the helpers find no store.
    Application::shared().setDelegate(nullptr);
    saveTextRecord(QStringLiteral("/f"), QStringLiteral("t"), QStringLiteral("B"), QStringLiteral("t"),
                   QStringLiteral("d"));
    updateTextRecords(nullptr, QStringLiteral("t"), QStringLiteral("t"), QStringLiteral("d"));
    // With no delegate the helpers return silently, and neither the container nor the store file
    // is created.
    EXPECT_TRUE(console.lines().isEmpty());
    EXPECT_FALSE(delegate.hasPersistentContainer());
    EXPECT_FALSE(QFileInfo::exists(storePath()));
}

// Run by the next test in a child process (skipped otherwise): the first store access on the store in
// the given home.
TEST(ScanStoreChildProcess, FirstStoreAccess) {
    const QByteArray home = qgetenv(childHomeVariable);
    // Normal runs skip this test, so it never touches a real home.
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the child of StoreThatCannotBeLoadedStopsTheProcess";
    // Points every application directory at the parent's temporary home, where the damaged store
    // file sits.
    ApplicationDirectories::setRoot(QString::fromUtf8(home));
    AppDelegate delegate;
    Application::shared().setDelegate(&delegate);
    // The first store access happens here; if the load fails the process must stop, so the line
    // after it must never print.
    saveTextRecord(QStringLiteral("/f"), QStringLiteral("t"), QStringLiteral("B"), QStringLiteral("t"),
                   QStringLiteral("d"));
    Console::line(QStringLiteral("the process went on"));
}

TEST(ScanStoreDeathTest, StoreThatCannotBeLoadedStopsTheProcess) {
    // Two store files that cannot be loaded: plain text that is no database, and a file that
    // begins with the database header followed by filler bytes.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"not a database", QByteArray("My shopping list: milk, bread, tea.\n").repeated(300)},
        {"damaged database", QByteArray("SQLite format 3\0", 16) + QByteArray(8192, char(0x5A))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryAppHome home;
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        file.close();
        // Opening the file directly gives the error the child is expected to print, and asserts
        // that the file really fails to load.
        const Result<std::unique_ptr<PersistentStore>> expected = PersistentStore::open(
            storePath(), ObjectModel::fromFile(QStringLiteral(":/resources/HistoryData.model.json")).value());
        ASSERT_FALSE(expected.ok());

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childHomeVariable), home.path());
        child.setProcessEnvironment(environment);
        // Runs this same binary filtered to the child test; the child finds the home through the
        // environment variable set above.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ScanStoreChildProcess.*")});
        // A child that hangs for more than 60 seconds fails the test.
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());

        // The child must not end normally with code zero; a crash or a nonzero exit both pass.
        EXPECT_FALSE(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
            << qPrintable(output);
        EXPECT_TRUE(output.contains(QStringLiteral("Unresolved error ") + expected.error().fullDescription() +
                                    QStringLiteral(", ") + expected.error().userInfoDescription() +
                                    QLatin1Char('\n')))
            << qPrintable(output);
        EXPECT_FALSE(output.contains(QStringLiteral("the process went on")));
        // The failed load leaves the file byte for byte as written and creates no other files in
        // the support directory.
        EXPECT_EQ(readAll(storePath()), c.bytes);
        EXPECT_EQ(QDir(ApplicationDirectories::applicationSupportDirectory()).entryList(QDir::Files),
                  QStringList{"HistoryData.sqlite"});
    }
}

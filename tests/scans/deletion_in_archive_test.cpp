#include "HomeScreenFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Deleting a scan from the history removes its folder only inside the real archive: links above the archive
// that the user made (a documents folder on another disk) are followed, an archive that is a link is not,
// and a folder that another record is re-rooted onto stays with that record.

namespace {
// The row of the record with this title, or -1.
int rowOf(const ViewController& home, const QString& title) {
    for (qsizetype row = 0; row < home.textData().size(); ++row)
        if (recordText(*home.textData().at(row), TextModel::headOne) == title)
            return int(row);
    return -1;
}

// Puts a link at `path` (where a folder of the app would be made) to `target`.
void linkInPlaceOf(const QString& path, const QString& target) {
    QDir().rmdir(path); // made empty by an earlier look-up, if at all
    ASSERT_FALSE(QFileInfo::exists(path));
    ASSERT_TRUE(QFile::link(target, path));
}
} // namespace

TEST_F(HomeScreenTest, DeletionFollowsADocumentsFolderThatIsALinkAndRemovesTheScanInTheRealArchive) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    linkInPlaceOf(appHome.path() + QStringLiteral("/Documents"), elsewhere.path());
    const QString kept = addScan(QStringLiteral("2024-05-01 10:00:00 AM"));
    const QString deleted = addScan(QStringLiteral("2024-05-01 11:00:00 AM"));
    const QString realFolder = elsewhere.path() + QStringLiteral("/Pixel_ARCHIVE/DS2024-05-01 11:00:00 AM");
    ASSERT_TRUE(QFileInfo(realFolder).isDir());
    show();
    console.clear();
    home->deleteRecord(rowOf(*home, QStringLiteral("Text of 2024-05-01 11:00:00 AM")));
    EXPECT_EQ(console.lines(), QStringList{"Local path removed successfully"});
    EXPECT_FALSE(QFileInfo::exists(realFolder));
    EXPECT_FALSE(QFileInfo::exists(deleted));
    EXPECT_TRUE(QFileInfo(kept).isDir());
    EXPECT_EQ(storedTitles(), QStringList{"Text of 2024-05-01 10:00:00 AM"});
}

TEST_F(HomeScreenTest, AnArchiveThatIsALinkIsNotFollowedByADeletion) {
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString keep = outside.path() + QStringLiteral("/sub/keep.txt");
    ASSERT_FALSE(FileManager::createDirectory(outside.path() + QStringLiteral("/sub"), true).has_value());
    ASSERT_FALSE(FileManager::createFile(keep, "keep").has_value());
    // The archive a link to the outside folder, straight in the documents folder or in one it leads to.
    QTemporaryDir documentsElsewhere;
    ASSERT_TRUE(documentsElsewhere.isValid());
    for (const bool documentsIsALink : {false, true}) {
        SCOPED_TRACE(documentsIsALink ? "documents folder a link too" : "documents folder real");
        const QString documents = appHome.path() + QStringLiteral("/Documents");
        if (documentsIsALink) {
            ASSERT_TRUE(QFile::remove(ScanFolder::archivePath()));
            ASSERT_TRUE(QDir(documents).removeRecursively());
            linkInPlaceOf(documents, documentsElsewhere.path());
        }
        linkInPlaceOf(ScanFolder::archivePath(), outside.path());
        saveTextRecord(QStringLiteral("/old/Documents/Pixel_ARCHIVE/sub"), QStringLiteral("Sub"),
                       QStringLiteral("B"), QStringLiteral("Sub"), QStringLiteral("01/05/2024"));
        show();
        const int row = rowOf(*home, QStringLiteral("Sub"));
        ASSERT_GE(row, 0);
        console.clear();
        home->deleteRecord(row);
        ASSERT_EQ(console.lines().size(), 1);
        EXPECT_TRUE(console.lines().at(0).startsWith(QStringLiteral("------Error ")))
            << console.lines().at(0).toStdString();
        EXPECT_TRUE(QFileInfo::exists(keep));
        EXPECT_TRUE(storedTitles().isEmpty()) << "the record goes all the same";
    }
}

TEST_F(HomeScreenTest, AFolderAnotherRecordIsReRootedOntoStaysUntilItsLastRecordIsDeleted) {
    const QString stamp = QStringLiteral("2024-05-01 10:00:00 AM");
    const QString folder = addScan(stamp);
    const QString picture = folder + QLatin1Char('/') + stamp + QStringLiteral(".png");
    // A record carried over from another installation whose path ends in the same folder name.
    saveTextRecord(QStringLiteral("/var/mobile/Containers/Data/Application/0A1B/Documents/Pixel_ARCHIVE/DS") +
                       stamp,
                   QStringLiteral("Carried over"), QStringLiteral("B"), QStringLiteral("Carried over"),
                   QStringLiteral("01/05/2024"));
    show();
    ASSERT_EQ(home->textData().size(), 2);

    console.clear();
    home->deleteRecord(rowOf(*home, QStringLiteral("Carried over")));
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_TRUE(console.lines().at(0).startsWith(QStringLiteral("------Error ")))
        << console.lines().at(0).toStdString();
    EXPECT_TRUE(QFileInfo::exists(picture)) << "the other scan keeps its picture";
    EXPECT_EQ(storedTitles(), QStringList{QStringLiteral("Text of ") + stamp});

    // The scan's own record, the last one on the folder, takes the folder with it.
    console.clear();
    home->deleteRecord(rowOf(*home, QStringLiteral("Text of ") + stamp));
    EXPECT_EQ(console.lines(), QStringList{"Local path removed successfully"});
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(storedTitles().isEmpty());
    EXPECT_TRUE(QFileInfo(ScanFolder::archivePath()).isDir());
}

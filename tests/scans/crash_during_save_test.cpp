/*
 * Tests the scan store against abrupt process death. It runs a save loop in a child copy of this
 * test binary and kills the child with SIGKILL after a random delay. The child saves one scan per
 * tick of a moved clock and prints the folder of each save that its toast confirmed. The parent
 * collects those names and kills the child. It then audits the shared app home for a readable
 * store, whole pictures, no confirmed scan lost and at most one stray file. The next child then
 * starts on the same home.
 */
#include "ScanArchiveAudit.h"
#include "TextScreenFixture.h"

#include "app/Utilities.h"
#include "platform/core/ApplicationDirectories.h"
#include "platform/core/Clock.h"
#include "scans/store/ScanFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <random>
#include <signal.h>

// A process saving scans is killed at random moments; after every kill the next launch must find the store
// opening, every record with its whole picture, every save it confirmed, and no pile of leftovers.
// GLYPHORA_KILLS sets the number of kills (200 by default).

namespace {
const char* homeVariable = "GLYPHORA_SAVE_LOOP_HOME";
const char* startVariable = "GLYPHORA_SAVE_LOOP_START";
const QSize pictureSize(640, 480);

// A fixed-seed gradient with noise: every saved picture has the same size and content, so the
// audit can check each one against pictureSize.
QImage photo() {
    QImage picture(pictureSize, QImage::Format_RGB32);
    std::minstd_rand noise(7);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 640, y * 255 / 480, int(noise() % 64)));
    return picture;
}

class SaveLoop : public TextScreenTest {};
} // namespace

// Run by the next test in a child process (skipped otherwise): saves new scans, one a second of the moved
// clock, and says which ones it confirmed, until it is killed.
TEST_F(SaveLoop, SavesUntilKilled) {
    const QByteArray childHome = qgetenv(homeVariable);
    if (childHome.isEmpty())
        GTEST_SKIP() << "runs only as the child of CrashDuringSave";
    ApplicationDirectories::setRoot(QString::fromUtf8(childHome));
    // Each child's clock starts kill × 100000 seconds past the base, e.g. the fourth child at
    // 300000 s, so the one-second steps of different children give different folder names in the
    // shared home.
    Clock::setNow(
        QDateTime(QDate(2024, 5, 1), QTime(0, 0), Qt::UTC).addSecs(qgetenv(startVariable).toLongLong()));
    presetText(QStringLiteral("A page saved while the power fails"));
    screen->setSelectImage(Image::fromQImage(photo()));
    screen->view();
    // The parent starts its random delay only after this line, so the kill falls inside the save
    // loop and not during setup.
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        Clock::advance(std::chrono::seconds(1));
        toasts.clear();
        // The name is taken at the clock value this save sees. It is printed only when the save's
        // toasts are exactly the single "Saved Successfully".
        const QString folder = ScanFolder::folderNamePrefix + Utilities::currentDateTimeString();
        screen->saveBtn(nullptr);
        if (toasts == QStringList{QStringLiteral("Saved Successfully")}) {
            std::printf("saved %s\n", qPrintable(folder));
            std::fflush(stdout);
        }
    }
}

TEST(CrashDuringSave, EveryKillLeavesAWholeStoreAndEveryConfirmedScan) {
    // An unset, zero or negative GLYPHORA_KILLS falls back to 200 kills.
    const int kills = qEnvironmentVariableIntValue("GLYPHORA_KILLS") > 0
                          ? qEnvironmentVariableIntValue("GLYPHORA_KILLS")
                          : 200;
    TemporaryAppHome home;
    std::mt19937 random(20241214);
    std::uniform_int_distribution<int> killDelayMs(0, 150);
    QSet<QString> confirmed;
    int savesConfirmed = 0;
    int mostStrayFiles = 0;
    QElapsedTimer wholeRun;
    wholeRun.start();
    for (int kill = 0; kill < kills; ++kill) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(homeVariable), home.path());
        environment.insert(QString::fromLatin1(startVariable), QString::number(kill * 100'000));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child is this same binary filtered to SaveLoop, with the home and the start offset
        // passed in its environment.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SaveLoop.*")});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray output;
        while (!output.contains("ready\n") && child.state() == QProcess::Running) {
            child.waitForReadyRead(100);
            output += child.readAllStandardOutput();
        }
        ASSERT_TRUE(output.contains("ready\n")) << output.toStdString();
        const int delay = killDelayMs(random);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < delay)
            child.waitForReadyRead(std::max<int>(1, delay - int(waited.elapsed())));
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(10000));
        output += child.readAllStandardOutput();
        // Lines the child wrote before the kill are still in the pipe, so they are read after it
        // has finished.
        for (const QByteArray& line : output.split('\n'))
            if (line.startsWith("saved ")) {
                confirmed.insert(QString::fromUtf8(line.mid(6)));
                ++savesConfirmed;
            }

        const ScanArchiveAudit audit = ScanArchiveAudit::ofCurrentHome(pictureSize);
        ASSERT_FALSE(audit.storeError.has_value())
            << "after kill " << kill << ": " << qPrintable(*audit.storeError);
        ASSERT_TRUE(audit.recordsWithoutWholeImage.isEmpty())
            << "after kill " << kill << ": " << qPrintable(audit.recordsWithoutWholeImage.join(", "));
        const QSet<QString> lost = confirmed - audit.recordFolders;
        ASSERT_TRUE(lost.isEmpty()) << "after kill " << kill << ": " << qPrintable(lost.values().join(", "));
        mostStrayFiles = std::max(mostStrayFiles, int(audit.strayFiles.size()));
        // One stray file is tolerated, since a kill can interrupt a save midway; more would mean
        // leftovers piling up across kills.
        ASSERT_LE(audit.strayFiles.size(), 1) << qPrintable(audit.strayFiles.join(", "));
        if (kill + 1 == kills)
            std::printf("%d kills survived, %d saves confirmed and none lost, %d records, %d folders left "
                        "without a record, at most %d stray files, %.0f s\n",
                        kills, savesConfirmed, audit.records, audit.foldersWithoutRecord, mostStrayFiles,
                        wholeRun.elapsed() / 1000.0);
    }
    // Confirmed saves must exceed half the kill count, e.g. more than 100 for 200 kills.
    EXPECT_GT(savesConfirmed, kills / 2) << "the kills should fall among saves, not before the first one";
}

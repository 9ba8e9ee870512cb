#include "ScanArchiveAudit.h"
#include "TextScreenFixture.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/core/Clock.h"
#include "platform/core/FileManager.h"
#include "scans/store/ScanFolder.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <random>
#include <sys/mount.h>

// The app where the machine works against it: a full disk, a documents folder it cannot write. Real file
// systems are used: small tmpfs mounts, which need root (as in CI); elsewhere these tests are skipped.

namespace {
using namespace std::chrono_literals;

// A tmpfs of `kilobytes` mounted over `path` for the life of the object.
class SmallDisk final {
public:
    SmallDisk(const QString& path, int kilobytes) : m_path(QFile::encodeName(path)) {
        QDir().mkpath(path);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        m_mounted = ::mount("tmpfs", m_path.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return m_mounted; }
    bool makeReadOnly() {
        return ::mount("tmpfs", m_path.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray m_path;
    bool m_mounted = false;
};

QImage noisyPhoto() {
    QImage picture(480, 360, QImage::Format_RGB32);
    std::minstd_rand noise(11);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(int(noise() % 256), int(noise() % 256), int(noise() % 256)));
    return picture;
}

class HostileEnvironmentTest : public TextScreenTest {
protected:
    ~HostileEnvironmentTest() override { Clock::reset(); }

    void showPhoto() {
        presetText(QStringLiteral("A page kept whatever the disk does"));
        showImage(Image::fromQImage(noisyPhoto()));
        drainMainQueue();
        Clock::setNow(QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC));
    }
    // One save a second later than the last; whether it was confirmed.
    bool save() {
        Clock::advance(1s);
        toasts.clear();
        screen->saveBtn(nullptr);
        EXPECT_EQ(toasts.size(), 1);
        return toasts == QStringList{QStringLiteral("Saved Successfully")};
    }

    // The picture stands for a capture; the failing engine leaves the preset text in place.
    ScopedOverride<OcrEngine> skippingEngine{
        std::make_shared<ScriptedOcrEngine>(Error(RecognitionError::RecognitionFailed, "skipped"))};
};
} // namespace

// The whole home (store and scans) on a 2 MB disk: saves go on until the disk is full, and then each is
// refused with the message, leaving no folder; every confirmed scan stays whole and the store opens.
// Space freed by deleting one scan takes a new one again.
TEST_F(HostileEnvironmentTest, AFullDiskRefusesSavesAndLosesNothing) {
    SmallDisk disk(appHome.path() + QStringLiteral("/disk"), 2048);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    ApplicationDirectories::setRoot(appHome.path() + QStringLiteral("/disk"));
    showPhoto();
    int confirmed = 0;
    int refused = 0;
    for (int attempt = 0; attempt < 40 && refused < 3; ++attempt) {
        if (save())
            ++confirmed;
        else
            ++refused;
        const ScanArchiveAudit audit = ScanArchiveAudit::ofCurrentHome(QSize(480, 360));
        ASSERT_FALSE(audit.storeError.has_value()) << qPrintable(*audit.storeError);
        EXPECT_EQ(audit.records, confirmed);
        EXPECT_TRUE(audit.recordsWithoutWholeImage.isEmpty());
        EXPECT_EQ(audit.foldersWithoutRecord, 0);
        EXPECT_TRUE(audit.strayFiles.isEmpty()) << qPrintable(audit.strayFiles.join(", "));
    }
    EXPECT_GT(confirmed, 3);
    EXPECT_EQ(refused, 3) << "the disk never filled";
    EXPECT_EQ(toasts, QStringList({"Could not save the scan"}));
    EXPECT_TRUE(isOnStack());

    const QStringList folders = QDir(ScanFolder::archivePath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    removeLocalPath(ScanFolder::archivePath() + QLatin1Char('/') + folders.first());
    EXPECT_TRUE(save()) << "room again after a scan went";
}

// A documents folder that cannot be written: the save says so and nothing is made; the scans already
// there are still listed with their pictures.
TEST_F(HostileEnvironmentTest, AReadOnlyDocumentsFolderRefusesSavesAndKeepsTheScansThere) {
    SmallDisk documents(ApplicationDirectories::documentsDirectory(), 2048);
    if (!documents.mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    showPhoto();
    ASSERT_TRUE(save());
    ASSERT_TRUE(documents.makeReadOnly());

    console.clear();
    EXPECT_FALSE(save());
    EXPECT_EQ(toasts, QStringList({"Could not save the scan"}));
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_TRUE(console.lines().first().startsWith("Could not create folder: "))
        << qPrintable(console.lines().first());
    const ScanArchiveAudit audit = ScanArchiveAudit::ofCurrentHome(QSize(480, 360));
    EXPECT_FALSE(audit.storeError.has_value());
    EXPECT_EQ(audit.records, 1);
    EXPECT_TRUE(audit.recordsWithoutWholeImage.isEmpty());
}

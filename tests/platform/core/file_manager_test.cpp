/*
 * Drives FileManager::contentsOfRegularFile with a regular file, a named pipe, a link to
 * /dev/zero, a link to the regular file, a folder and a missing path, under both link policies.
 * Each read runs on a thread of its own, so a read that blocks fails the test instead of hanging
 * it. A result holds either the file's bytes or an error whose userInfo names the path that was
 * asked for under NSFilePath.
 */
#include "TestSupport.h"

#include "platform/core/FileManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {} // namespace

// Only a regular file within the size is read; a pipe, a device, a folder or a link (when refused) is
// turned away at once, without blocking and without reading.
TEST(FileManager, ReadsOnlyRegularFilesWithinTheSize) {
    QTemporaryDir dir;
    const QString regular = writtenFile(dir, "photo.jpg", QByteArray(1000, 'j'));
    const QString pipe = dir.filePath("pipe.jpg");
    // Opening a named pipe for reading waits until a writer appears, so a reader that did not
    // check the file type first would block here.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zeroes = dir.filePath("zeroes.jpg");
    // Even with Links::Follow, the target is a device and not a regular file, so it must be turned
    // away before any byte is read.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroes));
    const QString link = dir.filePath("link.jpg");
    ASSERT_TRUE(QFile::link(regular, link));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.jpg"));

    using Links = FileManager::Links;
    const struct {
        const char* name;
        QString path;
        // The regular file is 1000 bytes, so the limit is inclusive: 1000 lets it through and 999
        // refuses it.
        qint64 maxBytes;
        Links links;
        bool read;
    } cases[] = {
        {"a regular file", regular, 1000, Links::Refuse, true},
        {"a file larger than allowed", regular, 999, Links::Follow, false},
        {"a pipe, which would block", pipe, 1000, Links::Follow, false},
        {"a link to an endless device", zeroes, 1000, Links::Follow, false},
        {"a folder", dir.filePath("folder.jpg"), 1000, Links::Follow, false},
        {"a link, followed", link, 1000, Links::Follow, true},
        {"a link, refused", link, 1000, Links::Refuse, false},
        {"nothing", dir.filePath("missing.jpg"), 1000, Links::Follow, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda captures the loop's case by reference. This works because the future is
        // always waited on before the iteration ends.
        auto reading = std::async(std::launch::async, [&] {
            return FileManager::contentsOfRegularFile(c.path, c.maxBytes, c.links);
        });
        // Ten seconds is far longer than any of these reads should take, so reaching the timeout
        // means the call blocked.
        if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Opening the pipe for writing releases a reader waiting in open. Otherwise the
            // future's destructor, which waits for the async task, would hang the test after FAIL
            // returns.
            QFile writer(pipe); // lets a read blocked on the pipe return
            writer.open(QIODevice::WriteOnly);
            FAIL() << "the read blocked";
        }
        const Result<QByteArray> contents = reading.get();
        EXPECT_EQ(contents.ok(), c.read);
        if (c.read)
            EXPECT_EQ(contents.value(), QByteArray(1000, 'j'));
        else
            EXPECT_EQ(contents.error().userInfo.value("NSFilePath").toString(), c.path);
    }
}

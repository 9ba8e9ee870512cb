#include "TestSupport.h"

#include "platform/mail/MailAccount.h"

#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
using namespace std::chrono_literals;

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Makes a password file holding "pw" with the given mode; returns its path.
QString passwordFile(const QTemporaryDir& dir, const QString& name, mode_t mode) {
    const QString path = writtenFile(dir, name, "pw\n");
    ::chmod(encoded(path).constData(), mode);
    return path;
}

// The account's password read on a thread of its own, so that a read that blocks fails the test instead of
// hanging it: after the wait, a writer is opened on `fifo` (which releases a reader waiting in open) and
// closed again, and the read is let finish.
struct Outcome {
    bool inTime = false;
    Result<QByteArray> password = QByteArray();
};
Outcome readPassword(const QString& path, const QString& fifo) {
    MailAccount account;
    account.passwordFile = path;
    std::promise<Result<QByteArray>> promise;
    std::future<Result<QByteArray>> future = promise.get_future();
    std::thread reader([&] { promise.set_value(account.password()); });
    Outcome outcome;
    outcome.inTime = future.wait_for(5s) == std::future_status::ready;
    if (!outcome.inTime) {
        const int writer = ::open(encoded(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    }
    reader.join();
    outcome.password = future.get();
    return outcome;
}
} // namespace

TEST(MailPasswordFile, OnlyAPrivateRegularFileOfTheUsersOwnIsReadAndNothingWaits) {
    qunsetenv(MailAccount::passwordVariable);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(encoded(fifo).constData(), 0600), 0);
    const QString privateFile = passwordFile(dir, QStringLiteral("private"), 0600);

    struct Case {
        const char* name;
        std::function<QString()> make;
        bool used;
    };
    const QList<Case> cases{
        {"a private regular file", [&] { return privateFile; }, true},
        {"a named pipe", [&] { return fifo; }, false},
        {"a link to the named pipe",
         [&] {
             const QString link = dir.filePath(QStringLiteral("to-fifo"));
             QFile::link(fifo, link);
             return link;
         },
         false},
        {"a link to a private regular file",
         [&] {
             const QString link = dir.filePath(QStringLiteral("to-private"));
             QFile::link(privateFile, link);
             return link;
         },
         false},
        {"a file the group may read", [&] { return passwordFile(dir, QStringLiteral("group"), 0640); },
         false},
        {"a file anyone may read", [&] { return passwordFile(dir, QStringLiteral("world"), 0604); }, false},
        {"a folder", [&] { return dir.path(); }, false},
        {"a device anyone may read", [] { return QStringLiteral("/dev/zero"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = readPassword(c.make(), fifo);
        EXPECT_TRUE(outcome.inTime);
        ASSERT_EQ(bool(outcome.password), c.used);
        if (c.used)
            EXPECT_EQ(outcome.password.value(), "pw");
    }
    // A file of another user is refused too, however private (only a superuser can make one here).
    if (::geteuid() == 0) {
        const QString foreign = passwordFile(dir, QStringLiteral("foreign"), 0600);
        ASSERT_EQ(::chown(encoded(foreign).constData(), 65534, 65534), 0);
        EXPECT_FALSE(readPassword(foreign, fifo).password);
    }
}

/*
 * Helpers for the benchmarks: waitFor and drainDeferredDeletes pump the Qt event loop, statusMiB
 * reads one line of /proc/self/status as MiB, and resetPeakMemory restarts the peak that line
 * reports. QuietStdout points the stdout descriptor at /dev/null for its lifetime and puts the
 * saved copy back when destroyed.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Bench {

bool waitFor(const std::function<bool()>& condition, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Each pass handles events for at most 5 ms and then sleeps 1 ms, so the deadline is
        // checked every few milliseconds.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

void drainDeferredDeletes() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

double statusMiB(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray wanted(key);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

void resetPeakMemory() {
    if (QFile refs(QStringLiteral("/proc/self/clear_refs")); refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

QuietStdout::QuietStdout() : m_saved(dup(STDOUT_FILENO)) {
    // Flushing first makes text already buffered reach the real stdout before the redirect.
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
}

QuietStdout::~QuietStdout() {
    std::fflush(stdout);
    dup2(m_saved, STDOUT_FILENO);
    close(m_saved);
}

} // namespace Bench

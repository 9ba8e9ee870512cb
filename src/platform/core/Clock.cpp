#include "platform/core/Clock.h"

#include "platform/core/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <algorithm>

namespace {
struct ClockState {
    QMutex mutex;
    QElapsedTimer sinceStart;
    qint64 dateOffsetMs = 0;   // added to the system's date and time
    qint64 uptimeOffsetMs = 0; // added to the time passed since the start
    bool frozen = false;
    qint64 frozenDateMs = 0;   // the date it stands at, since the epoch
    qint64 frozenPassedMs = 0; // the time passed since the start when it froze

    ClockState() { sinceStart.start(); }
    qint64 passedMs() const { return frozen ? frozenPassedMs : sinceStart.elapsed(); }
    // The uptime line goes on from where it stood.
    void thaw() {
        if (!frozen)
            return;
        uptimeOffsetMs -= sinceStart.elapsed() - frozenPassedMs;
        frozen = false;
    }
};

ClockState& state() {
    static ClockState clock;
    return clock;
}

void moveBy(qint64 ms) {
    ClockState& clock = state();
    QMutexLocker locker(&clock.mutex);
    if (clock.frozen)
        clock.frozenDateMs += ms;
    else
        clock.dateOffsetMs += ms;
    clock.uptimeOffsetMs += ms;
}

bool onTimersThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// The real timers follow the clock after it stood still or went on again.
void rescheduleTimers() {
    if (onTimersThread())
        Timer::rescheduleAll();
}
} // namespace

QDateTime Clock::now() {
    ClockState& clock = state();
    QMutexLocker locker(&clock.mutex);
    if (clock.frozen)
        return QDateTime::fromMSecsSinceEpoch(clock.frozenDateMs);
    return QDateTime::currentDateTime().addMSecs(clock.dateOffsetMs);
}

void Clock::advance(std::chrono::milliseconds by) {
    qint64 left = std::max<qint64>(0, by.count());
    if (onTimersThread()) {
        // Step from one due timer to the next, so that each fires at its own moment and timers made by
        // one that fires are due from that moment.
        while (const std::optional<qint64> due = Timer::nextDueMs()) {
            const qint64 step = std::max<qint64>(0, *due - uptimeMs());
            if (step > left)
                break;
            moveBy(step);
            left -= step;
            Timer::fireDue();
        }
    }
    moveBy(left);
    rescheduleTimers();
}

void Clock::setNow(const QDateTime& moment) {
    {
        ClockState& clock = state();
        QMutexLocker locker(&clock.mutex);
        clock.thaw();
        clock.dateOffsetMs = QDateTime::currentDateTime().msecsTo(moment);
    }
    rescheduleTimers();
}

void Clock::freeze(const QDateTime& moment) {
    {
        ClockState& clock = state();
        QMutexLocker locker(&clock.mutex);
        if (!clock.frozen)
            clock.frozenPassedMs = clock.sinceStart.elapsed();
        clock.frozenDateMs = moment.toMSecsSinceEpoch();
        clock.frozen = true;
    }
    rescheduleTimers();
}

void Clock::reset() {
    {
        ClockState& clock = state();
        QMutexLocker locker(&clock.mutex);
        clock.thaw();
        clock.dateOffsetMs = 0;
    }
    rescheduleTimers();
}

bool Clock::isFrozen() {
    ClockState& clock = state();
    QMutexLocker locker(&clock.mutex);
    return clock.frozen;
}

qint64 Clock::uptimeMs() {
    ClockState& clock = state();
    QMutexLocker locker(&clock.mutex);
    return clock.passedMs() + clock.uptimeOffsetMs;
}

/*
 * Timers keep their due time on Clock's uptime line and use a single-shot QTimer only to wake when
 * that time arrives. Each live timer sits in a list in creation order. Clock::advance steps
 * through them with nextDueMs and fireDue, and rescheduleAll re-arms the QTimers after the clock
 * jumps, freezes or thaws. While frozen every QTimer is stopped, so only advance fires timers.
 */
#include "platform/core/Timer.h"

#include "platform/core/Clock.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <algorithm>
#include <limits>

namespace {
// Every valid timer, in the order they were made (main thread only).
QList<Timer*>& scheduled() {
    static QList<Timer*> timers;
    return timers;
}
// Creation sequence number; timers due at the same moment fire in creation order.
quint64 nextOrder = 0;
} // namespace

// Parented to the application object. The interval rounds to milliseconds: 0.25 s gives 250 ms,
// and a negative interval gives 0.
Timer::Timer(double interval, bool repeats, Block block)
    : QObject(QCoreApplication::instance()), m_block(std::move(block)),
      m_intervalMs(std::max<qint64>(0, qint64(interval * 1000.0 + 0.5))),
      m_dueMs(Clock::uptimeMs() + m_intervalMs), m_order(nextOrder++), m_repeats(repeats) {
    m_qtimer.setTimerType(Qt::PreciseTimer);
    m_qtimer.setSingleShot(true);
    connect(&m_qtimer, &QTimer::timeout, this, &Timer::realTimeout);
    scheduled().append(this);
    schedule();
}

Timer::~Timer() {
    scheduled().removeOne(this);
}

Timer* Timer::scheduledTimer(double interval, bool repeats, Block block) {
    return new Timer(interval, repeats, std::move(block));
}

Timer* Timer::scheduledTimer(double interval, QObject* target, const char* selector, bool repeats) {
    QPointer<QObject> weakTarget(target);
    const QByteArray method(selector);
    // For a selector named tick, tick(QObject*) is looked up; if found, the timer is passed,
    // otherwise tick is called with no arguments.
    const bool takesTimer =
        target && target->metaObject()->indexOfMethod(QByteArray(method + "(QObject*)").constData()) >= 0;
    return new Timer(interval, repeats, [weakTarget, method, takesTimer](Timer* timer) {
        // A destroyed target ends the timer instead of calling into nothing.
        if (!weakTarget) {
            timer->invalidate();
            return;
        }
        if (takesTimer)
            QMetaObject::invokeMethod(weakTarget, method.constData(), Qt::DirectConnection,
                                      Q_ARG(QObject*, timer));
        else
            QMetaObject::invokeMethod(weakTarget, method.constData(), Qt::DirectConnection);
    });
}

void Timer::schedule() {
    if (!m_valid || Clock::isFrozen()) {
        m_qtimer.stop();
        return;
    }
    // The wait is clamped to the int range: a timer already due waits 0 ms, and a far-off one
    // re-arms when it wakes early.
    m_qtimer.start(int(std::clamp<qint64>(m_dueMs - Clock::uptimeMs(), 0, std::numeric_limits<int>::max())));
}

void Timer::realTimeout() {
    if (Clock::uptimeMs() < m_dueMs) {
        schedule(); // woke a moment early
        return;
    }
    fire();
}

void Timer::fire() {
    if (!m_valid)
        return;
    if (m_repeats) {
        // The next tick is an interval after this one was due; one that fell behind real time skips ahead.
        m_dueMs += std::max<qint64>(m_intervalMs, 1);
        // With interval 100, due 1000 and uptime 1350 at firing, due becomes 1100, which is
        // behind, so it becomes 1450.
        if (!Clock::isFrozen() && m_dueMs < Clock::uptimeMs())
            m_dueMs = Clock::uptimeMs() + m_intervalMs;
    }
    // The block may delete this timer; the QPointer shows whether members may still be touched.
    QPointer<Timer> alive(this);
    if (m_block) {
        Block block = m_block; // the block may invalidate this timer
        block(this);
    }
    if (!alive)
        return;
    if (!m_repeats)
        invalidate();
    else
        schedule();
}

void Timer::invalidate() {
    if (!m_valid)
        return;
    m_valid = false;
    m_qtimer.stop();
    m_block = nullptr;
    scheduled().removeOne(this);
    // The timer leaves the list at once but is deleted later by the event loop, so it can
    // invalidate itself from inside its block.
    deleteLater();
}

int Timer::scheduledCount() {
    return int(scheduled().size());
}

// A linear scan over live timers; empty when there are none, which ends Clock::advance's stepping
// loop.
std::optional<qint64> Timer::nextDueMs() {
    std::optional<qint64> earliest;
    for (const Timer* timer : std::as_const(scheduled()))
        if (!earliest || timer->m_dueMs < *earliest)
            earliest = timer->m_dueMs;
    return earliest;
}

void Timer::fireDue() {
    const qint64 now = Clock::uptimeMs();
    // QPointers, because an earlier timer's block may delete or invalidate a later one before its
    // turn.
    QList<QPointer<Timer>> due;
    for (Timer* timer : std::as_const(scheduled()))
        if (timer->m_dueMs <= now)
            due << timer;
    // Ordered by due time, then by creation order for ties.
    std::sort(due.begin(), due.end(), [](const QPointer<Timer>& a, const QPointer<Timer>& b) {
        return a->m_dueMs != b->m_dueMs ? a->m_dueMs < b->m_dueMs : a->m_order < b->m_order;
    });
    for (const QPointer<Timer>& timer : std::as_const(due))
        if (timer && timer->m_valid)
            timer->fire();
}

void Timer::rescheduleAll() {
    for (Timer* timer : QList<Timer*>(scheduled()))
        timer->schedule();
}

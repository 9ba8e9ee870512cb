#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>

// A timer on the main loop, in block form or target-action form. It lives until it is invalidated;
// a one-shot timer invalidates itself after it fires. Timers are due on the clock's uptime line, so a
// test that moves the clock forward fires them without waiting.
class Timer final : public QObject {
    Q_OBJECT
public:
    using Block = std::function<void(Timer*)>;

    static Timer* scheduledTimer(double interval, bool repeats, Block block);
    // Calls `target`'s invokable `selector` (taking no arguments, or the timer as a QObject*). A timer whose
    // target has gone invalidates itself at its next firing.
    static Timer* scheduledTimer(double interval, QObject* target, const char* selector, bool repeats);

    ~Timer() override;

    void invalidate();
    bool isValid() const { return m_valid; }
    double timeInterval() const { return m_intervalMs / 1000.0; }

    // The timers that are waiting to fire.
    static int scheduledCount();
    // For the clock: the earliest moment a timer is due, every timer due by now fired once (earliest
    // first), and the real timers set again after the clock moved.
    static std::optional<qint64> nextDueMs();
    static void fireDue();
    static void rescheduleAll();

private:
    Timer(double interval, bool repeats, Block block);
    void fire();
    void schedule();
    void realTimeout();

    QTimer m_qtimer;
    Block m_block;
    qint64 m_intervalMs;
    qint64 m_dueMs;
    quint64 m_order;
    bool m_repeats;
    bool m_valid = true;
};

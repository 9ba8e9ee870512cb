#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

// A timer on the main loop, in block form or target-action form. It lives until it is invalidated;
// a one-shot timer invalidates itself after it fires.
class Timer final : public QObject {
    Q_OBJECT
public:
    using Block = std::function<void(Timer*)>;

    static Timer* scheduledTimer(double interval, bool repeats, Block block);
    // Calls `target`'s invokable `selector` (taking no arguments, or the timer as a QObject*).
    static Timer* scheduledTimer(double interval, QObject* target, const char* selector, bool repeats);

    void invalidate();
    bool isValid() const { return m_valid; }
    double timeInterval() const { return m_qtimer.interval() / 1000.0; }

private:
    Timer(double interval, bool repeats, Block block);
    void fire();

    QTimer m_qtimer;
    Block m_block;
    bool m_repeats;
    bool m_valid = true;
};

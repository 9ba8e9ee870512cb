#pragma once

#include <QDateTime>
#include <QtGlobal>
#include <chrono>

// The one clock the app reads. Tests move it instead of waiting: moving it forward also fires, in order and
// each at its own moment, the timers that come due on the way.
class Clock final {
public:
    static QDateTime now();
    // Moves the clock forward; on the timers' thread the timers due on the way fire before it returns.
    static void advance(std::chrono::milliseconds by);
    // From now on the clock reads `moment` and goes on ticking from there. Timers do not notice.
    static void setNow(const QDateTime& moment);
    // From now on the clock reads `moment` and stands still there (only advance moves it, and timers fire
    // only when it does), until the next setNow or reset: for checks at an exact age or an exact delay.
    static void freeze(const QDateTime& moment);
    static void reset();
    static bool isFrozen();

    // Milliseconds on a line that never goes back: time passed since the first reading, plus every advance;
    // it stands still while the clock is frozen. Timers are due on this line.
    static qint64 uptimeMs();
};

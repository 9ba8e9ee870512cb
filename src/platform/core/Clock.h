#pragma once

#include <QDateTime>
#include <chrono>

// The one clock the app reads. Tests move it instead of waiting.
class Clock final {
public:
    static QDateTime now();
    static void advance(std::chrono::milliseconds by);
    // From now on the clock reads `moment` and goes on ticking from there.
    static void setNow(const QDateTime& moment);
    static void reset();
};

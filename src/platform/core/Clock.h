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
    // From now on the clock reads `moment` and stands still there (only advance moves it), until the next
    // setNow or reset: for checks at an exact age.
    static void freeze(const QDateTime& moment);
    static void reset();
};

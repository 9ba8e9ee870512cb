#pragma once

#include "platform/core/Timer.h"

#include <QPointer>
#include <QtGlobal>

// One tick of a launch screen's countdown on its repeating timer: a count above 0 goes down by one; the tick
// that finds it at 0 stops and lets go of the timer and says that the countdown has run out (once).
inline bool countdownRanOut(qint64& counter, QPointer<Timer>& timer) {
    if (counter != 0) {
        --counter;
        return false;
    }
    if (!timer)
        return false;
    timer->invalidate();
    timer = nullptr;
    return true;
}

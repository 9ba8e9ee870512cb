#include "platform/core/Clock.h"

#include <atomic>

namespace {
std::atomic<qint64> offsetMs{0};
std::atomic<bool> frozen{false};
std::atomic<qint64> frozenAtMs{0};
} // namespace

QDateTime Clock::now() {
    if (frozen)
        return QDateTime::fromMSecsSinceEpoch(frozenAtMs.load());
    return QDateTime::currentDateTime().addMSecs(offsetMs.load());
}

void Clock::advance(std::chrono::milliseconds by) {
    if (frozen)
        frozenAtMs += by.count();
    else
        offsetMs += by.count();
}

void Clock::setNow(const QDateTime& moment) {
    frozen = false;
    offsetMs = QDateTime::currentDateTime().msecsTo(moment);
}

void Clock::freeze(const QDateTime& moment) {
    frozenAtMs = moment.toMSecsSinceEpoch();
    frozen = true;
}

void Clock::reset() {
    frozen = false;
    offsetMs = 0;
}

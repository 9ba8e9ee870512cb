#include "platform/core/Clock.h"

#include <atomic>

namespace {
std::atomic<qint64> offsetMs{0};
}

QDateTime Clock::now() {
    return QDateTime::currentDateTime().addMSecs(offsetMs.load());
}

void Clock::advance(std::chrono::milliseconds by) {
    offsetMs += by.count();
}

void Clock::setNow(const QDateTime& moment) {
    offsetMs = QDateTime::currentDateTime().msecsTo(moment);
}

void Clock::reset() {
    offsetMs = 0;
}

#include "platform/core/Console.h"

#include <cstdio>
#include <mutex>

namespace {
// Some lines come from background queues (a permission answer, the ad SDK's start): one line at a time.
std::recursive_mutex& lineMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

Console::Observer& observer() {
    static Console::Observer instance;
    return instance;
}
} // namespace

void Console::line(const QString& text) {
    const std::lock_guard<std::recursive_mutex> lock(lineMutex());
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (observer())
        observer()(text);
}

void Console::setObserver(Observer newObserver) {
    const std::lock_guard<std::recursive_mutex> lock(lineMutex());
    observer() = std::move(newObserver);
}

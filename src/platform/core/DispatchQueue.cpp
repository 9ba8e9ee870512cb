/*
 * Runs work either on the Qt event loop or on a shared background pool, chosen by whether the
 * queue holds a pool. Both queues are function-local statics made on first call. asyncAfter waits
 * through a single-shot timer owned by the application object, then hands the work to the same
 * place async would.
 */
#include "platform/core/DispatchQueue.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>

DispatchQueue& DispatchQueue::main() {
    static DispatchQueue queue(nullptr);
    return queue;
}

DispatchQueue& DispatchQueue::global() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setThreadPriority(QThread::LowPriority);
        // At most two workers run at once, so further global work waits in the pool's own queue
        // until one is free.
        p->setMaxThreadCount(2);
        return p;
    }();
    static DispatchQueue queue(pool);
    return queue;
}

void DispatchQueue::async(Work work) {
    if (m_pool) {
        m_pool->start(std::move(work));
        return;
    }
    // Posted events on one receiver are delivered in posting order, after the running work returns.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

void DispatchQueue::asyncAfter(double seconds, Work work) {
    // Seconds become whole milliseconds rounded to nearest: 0.0015 s gives 1.5 + 0.5 = 2 ms,
    // 0.0014 s gives 1 ms, and zero or negative gives 0.
    const int ms = seconds <= 0 ? 0 : int(seconds * 1000.0 + 0.5);
    if (m_pool) {
        // The delay runs on the application object's timers; only when it ends does the work go to
        // the pool.
        QTimer::singleShot(
            ms, Qt::PreciseTimer, QCoreApplication::instance(),
            [pool = m_pool, work = std::move(work)]() mutable { pool->start(std::move(work)); });
        return;
    }
    QTimer::singleShot(ms, Qt::PreciseTimer, QCoreApplication::instance(), std::move(work));
}

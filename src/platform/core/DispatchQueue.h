#pragma once

#include <functional>

class QThreadPool;

// A queue of work: the main queue is the Qt event loop (work runs in the order it was queued, after the
// current work); the global queue runs work on a background-priority worker thread.
class DispatchQueue final {
public:
    using Work = std::function<void()>;

    static DispatchQueue& main();
    static DispatchQueue& global();

    void async(Work work);
    void asyncAfter(double seconds, Work work);

private:
    explicit DispatchQueue(QThreadPool* pool) : m_pool(pool) {}
    QThreadPool* m_pool; // null for the main queue
};

#include "platform/system/Reachability.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Services.h"
#include "platform/system/KernelRouteSource.h"
#include "platform/system/NetworkInformationSource.h"

#include <QRecursiveMutex>
#include <atomic>

// What a posted notification needs after the monitor may be gone: the monitor while it lives, and the
// last kind told. Recursive, so that an observer may destroy the monitor from inside the notification.
struct Reachability::Delivery {
    QRecursiveMutex mutex;
    Reachability* monitor = nullptr;
    std::atomic<NetworkConnection> told = NetworkConnection::None;

    void deliver() {
        QMutexLocker locker(&mutex);
        if (monitor)
            emit monitor->reachabilityChanged(monitor);
    }
};

namespace {
// The system's own ways of seeing the network, best first.
class SystemReachabilitySources final : public ReachabilitySourceFactory {
public:
    Result<std::unique_ptr<ReachabilitySource>> make(QualityOfService quality) override {
        Result<std::unique_ptr<ReachabilitySource>> qt = NetworkInformationSource::make();
        if (qt)
            return qt;
        return KernelRouteSource::make(quality);
    }
};
} // namespace

std::shared_ptr<ReachabilitySourceFactory> ReachabilitySourceFactory::makeReal() {
    return std::make_shared<SystemReachabilitySources>();
}

Result<std::unique_ptr<Reachability>> Reachability::make(QualityOfService quality,
                                                         DispatchQueue* notificationQueue) {
    Result<std::unique_ptr<ReachabilitySource>> source =
        Services::get<ReachabilitySourceFactory>()->make(quality);
    if (!source)
        return source.error();
    return std::unique_ptr<Reachability>(new Reachability(std::move(source.value()), notificationQueue));
}

Reachability::Reachability(std::unique_ptr<ReachabilitySource> source, DispatchQueue* notificationQueue)
    : m_source(std::move(source)), m_notificationQueue(notificationQueue),
      m_delivery(std::make_shared<Delivery>()) {
    m_delivery->monitor = this;
    // Direct: the source's watcher thread itself decides whether the kind changed and posts the news.
    connect(
        m_source.get(), &ReachabilitySource::changed, m_source.get(), [this] { sourceChanged(); },
        Qt::DirectConnection);
}

Reachability::~Reachability() {
    stopNotifier();
    QMutexLocker locker(&m_delivery->mutex);
    m_delivery->monitor = nullptr;
}

std::optional<Error> Reachability::startNotifier() {
    if (m_started)
        return std::nullopt;
    m_delivery->told = m_source->connection();
    if (std::optional<Error> failed = m_source->start())
        return failed;
    m_started = true;
    return std::nullopt;
}

void Reachability::stopNotifier() {
    if (!m_started)
        return;
    m_source->stop();
    m_started = false;
}

NetworkConnection Reachability::connection() const {
    return m_source->connection();
}

void Reachability::sourceChanged() {
    const NetworkConnection now = m_source->connection();
    if (m_delivery->told.exchange(now) == now)
        return;
    auto deliver = [delivery = m_delivery] { delivery->deliver(); };
    if (m_notificationQueue)
        m_notificationQueue->async(std::move(deliver));
    else
        deliver();
}

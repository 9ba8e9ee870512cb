#pragma once

#include "platform/core/QualityOfService.h"
#include "platform/core/Result.h"
#include "platform/system/NetworkConnection.h"

#include <QObject>
#include <memory>
#include <optional>

class DispatchQueue;
class ReachabilitySource;

// A network reachability monitor: the connection the device has now (none, Wi-Fi or cellular), and a
// change notification, carrying the monitor, posted on the notification queue whenever that kind changes
// after the notifier has started. Make, use and destroy it on one thread that runs a Qt event loop.
class Reachability final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Reachability)
public:
    // Watches at `quality`'s priority; without a notification queue the notification is emitted where
    // the change is noticed. Sees the network through a source from the ReachabilitySourceFactory service;
    // fails when this machine offers no way to see its network.
    static Result<std::unique_ptr<Reachability>> make(QualityOfService quality,
                                                      DispatchQueue* notificationQueue);
    ~Reachability() override;

    // Starts watching for changes; starting again does nothing.
    [[nodiscard]] std::optional<Error> startNotifier();
    void stopNotifier();
    NetworkConnection connection() const;

signals:
    void reachabilityChanged(Reachability* monitor);

private:
    struct Delivery;
    Reachability(std::unique_ptr<ReachabilitySource> source, DispatchQueue* notificationQueue);
    void sourceChanged();

    std::unique_ptr<ReachabilitySource> m_source;
    DispatchQueue* m_notificationQueue;
    std::shared_ptr<Delivery> m_delivery;
    bool m_started = false;
};

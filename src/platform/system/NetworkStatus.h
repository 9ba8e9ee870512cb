#pragma once

#include <QtGlobal>
#include <memory>

class Reachability;

// Whether the device has a network connection right now, as the services that go online ask it
// (Services::get<NetworkStatus>()). Until a monitor answers instead, the answer is "connected".
class NetworkStatus {
public:
    virtual ~NetworkStatus() = default;

    // Asked on the main thread.
    virtual bool isConnected() const = 0;

    // The answer while no monitor watches: "connected".
    static std::shared_ptr<NetworkStatus> makeReal();

protected:
    NetworkStatus() = default;
    Q_DISABLE_COPY_MOVE(NetworkStatus)
};

// What a running reachability monitor sees: connected unless it sees no connection at all. The monitor
// must outlive it.
class MonitoredNetworkStatus final : public NetworkStatus {
public:
    explicit MonitoredNetworkStatus(const Reachability& monitor) : m_monitor(monitor) {}
    bool isConnected() const override;

private:
    const Reachability& m_monitor;
};

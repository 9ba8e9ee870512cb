#include "platform/system/NetworkStatus.h"

#include "platform/system/Reachability.h"

namespace {
// Nothing watches the network: the services go ahead as though it were there.
class AssumedConnection final : public NetworkStatus {
public:
    bool isConnected() const override { return true; }
};
} // namespace

std::shared_ptr<NetworkStatus> NetworkStatus::makeReal() {
    return std::make_shared<AssumedConnection>();
}

bool MonitoredNetworkStatus::isConnected() const {
    return m_monitor.connection() != NetworkConnection::None;
}

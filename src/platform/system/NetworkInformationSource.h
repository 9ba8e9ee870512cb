#pragma once

#include "platform/core/Result.h"
#include "platform/system/KernelNetworkView.h"
#include "platform/system/ReachabilitySource.h"

#include <QNetworkInformation>
#include <memory>

// The network as Qt's network-information backend sees it (NetworkManager, GLib ...), watched on the
// thread that loaded it. Where the backend cannot tell the medium, the kernel's view of the default
// route's interface tells cellular from Wi-Fi.
class NetworkInformationSource final : public ReachabilitySource {
    Q_OBJECT
public:
    // Fails when no backend that reports reachability loads.
    static Result<std::unique_ptr<ReachabilitySource>> make();

    NetworkConnection connection() const override;
    [[nodiscard]] std::optional<Error> start() override;
    void stop() override;

    // The connection a backend's report means; `kernelKind` decides what the backend leaves unknown.
    static NetworkConnection connectionFor(QNetworkInformation::Reachability reachability,
                                           QNetworkInformation::TransportMedium medium,
                                           NetworkConnection kernelKind);

private:
    NetworkInformationSource() = default;

    KernelNetworkView m_kernel;
    QMetaObject::Connection m_reachabilityWatch;
    QMetaObject::Connection m_mediumWatch;
};

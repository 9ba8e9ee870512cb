#pragma once

#include "platform/core/QualityOfService.h"
#include "platform/core/Result.h"
#include "platform/system/KernelNetworkView.h"
#include "platform/system/ReachabilitySource.h"

#include <QThread>
#include <memory>

// The network as the kernel's routing table shows it, for machines where no QNetworkInformation backend
// loads. Its watcher thread sleeps on a netlink socket and reports every burst of link and route
// messages; the view is read anew each time.
class KernelRouteSource final : public ReachabilitySource {
    Q_OBJECT
public:
    // Fails when the routing table cannot be read under `root`.
    static Result<std::unique_ptr<ReachabilitySource>> make(QualityOfService quality,
                                                            const QString& root = QStringLiteral("/"));
    ~KernelRouteSource() override;

    NetworkConnection connection() const override { return m_view.connection(); }
    // Fails when the netlink socket cannot be opened (a sandbox that forbids it, for one).
    [[nodiscard]] std::optional<Error> start() override;
    void stop() override;

private:
    KernelRouteSource(QualityOfService quality, const QString& root);
    void watch(int netlink, int wake);

    KernelNetworkView m_view;
    QualityOfService m_quality;
    int m_netlink = -1;
    int m_wake = -1;
    std::unique_ptr<QThread> m_watcher;
};

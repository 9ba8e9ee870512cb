#pragma once

#include "platform/core/QualityOfService.h"
#include "platform/core/Result.h"
#include "platform/system/NetworkConnection.h"

#include <QObject>
#include <cerrno>
#include <memory>
#include <optional>

// Why the network cannot be seen: no network information backend loads, the routing table is missing, or
// the kernel refused a call (numbered by its errno).
enum class ReachabilityError { NoBackend = 0, NoRoutingTable = ENOENT };

inline QString errorDomain(ReachabilityError) {
    return QStringLiteral("Reachability");
}

// One way of seeing the network: the connection there is now, and a signal whenever it may have changed.
class ReachabilitySource : public QObject {
    Q_OBJECT
public:
    ~ReachabilitySource() override = default;

    // The connection now; callable from any thread.
    virtual NetworkConnection connection() const = 0;
    // Begins watching; `changed` may then be emitted, from the thread that watches.
    [[nodiscard]] virtual std::optional<Error> start() = 0;
    // Ends watching; no `changed` is emitted once this returns.
    virtual void stop() = 0;

signals:
    void changed();

protected:
    ReachabilitySource() = default;
    Q_DISABLE_COPY_MOVE(ReachabilitySource)
};

// Where monitors see the network from (Services::get<ReachabilitySourceFactory>()); tests override it to
// move the network by hand.
class ReachabilitySourceFactory {
public:
    virtual ~ReachabilitySourceFactory() = default;

    // A source that watches at `quality`'s priority, or why this machine offers none.
    virtual Result<std::unique_ptr<ReachabilitySource>> make(QualityOfService quality) = 0;

    // Qt's network information where a backend loads, the kernel's routing table otherwise.
    static std::shared_ptr<ReachabilitySourceFactory> makeReal();

protected:
    ReachabilitySourceFactory() = default;
    Q_DISABLE_COPY_MOVE(ReachabilitySourceFactory)
};

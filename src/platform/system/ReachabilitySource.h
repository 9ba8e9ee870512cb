#pragma once

#include "platform/core/Error.h"
#include "platform/system/NetworkConnection.h"

#include <QObject>
#include <optional>

// One way of seeing the network: the connection there is now, and a signal whenever it may have changed.
class ReachabilitySource : public QObject {
    Q_OBJECT
public:
    ~ReachabilitySource() override = default;

    // The connection now; callable from any thread.
    virtual NetworkConnection connection() const = 0;
    // Begins watching; `changed` may then be emitted, from the thread that watches.
    virtual std::optional<Error> start() = 0;
    // Ends watching; no `changed` is emitted once this returns.
    virtual void stop() = 0;

signals:
    void changed();

protected:
    ReachabilitySource() = default;
    Q_DISABLE_COPY_MOVE(ReachabilitySource)
};

/*
 * Pins the notification contract of Reachability using a source from the support header that the
 * test sets by hand. A Listener connects directly and records each notification: the monitor it
 * carried, the connection read at that moment and the thread it ran on. The tests check several
 * rules. A change can be read at any time, but it is told only between startNotifier and
 * stopNotifier, and only when the kind changes. The notification is posted to the given queue, or
 * delivered on the noticing thread when there is none. Nothing arrives once the monitor is gone.
 * Failures to make or to start come back as errors.
 */
#include "ReachabilityTestSupport.h"
#include "TestSupport.h"

#include "platform/core/DispatchQueue.h"

#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {
// Every notification a monitor posted: what the monitor said when it arrived, and where it arrived.
struct Heard {
    Reachability* monitor;
    NetworkConnection connection;
    QThread* thread;
};

struct Listener {
    QList<Heard> heard;
    explicit Listener(Reachability& monitor) {
        // The monitor is the context object, so the connection ends with the monitor.
        // DirectConnection runs the slot on whichever thread emits, which lets `thread` show where
        // the notification was delivered.
        QObject::connect(
            &monitor, &Reachability::reachabilityChanged, &monitor,
            [this](Reachability* sender) {
                heard.append({sender, sender->connection(), QThread::currentThread()});
            },
            Qt::DirectConnection);
    }
};

// The queue may be null, which leaves delivery to the thread that notices the change.
std::unique_ptr<Reachability> makeMonitor(DispatchQueue* queue) {
    Result<std::unique_ptr<Reachability>> made = Reachability::make(QualityOfService::Default, queue);
    EXPECT_TRUE(made.ok());
    return made ? std::move(made.value()) : nullptr;
}
} // namespace

TEST(Reachability, EachChangeOfKindIsPostedOnTheMainQueueCarryingTheMonitor) {
    HandNetwork network;
    std::unique_ptr<Reachability> monitor = makeMonitor(&DispatchQueue::main());
    ASSERT_TRUE(monitor);
    // The source factory is expected to receive the quality of service that was passed to make.
    EXPECT_EQ(network.lastQuality, QualityOfService::Default);
    Listener listener(*monitor);

    network.source->set(NetworkConnection::WiFi);
    drainMainQueue();
    EXPECT_TRUE(listener.heard.isEmpty()) << "nothing is told before the notifier starts";
    EXPECT_EQ(monitor->connection(), NetworkConnection::WiFi) << "but the connection can be read";

    ASSERT_FALSE(monitor->startNotifier());
    struct Step {
        NetworkConnection now;
        bool told;
    };
    // Setting the kind already in force tells nothing, including the first WiFi, which was already
    // the state before starting. Only Cellular, None and the second WiFi are told, which is the
    // count of 3 checked after stopping.
    const QList<Step> steps{{NetworkConnection::WiFi, false},     {NetworkConnection::Cellular, true},
                            {NetworkConnection::Cellular, false}, {NetworkConnection::None, true},
                            {NetworkConnection::WiFi, true},      {NetworkConnection::WiFi, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::PrintToString(step.now));
        const qsizetype before = listener.heard.size();
        network.source->set(step.now);
        // The count is still unchanged right after set, because the notification goes through the
        // main queue rather than being emitted inside the change.
        EXPECT_EQ(listener.heard.size(), before) << "posted, not told from inside the change";
        drainMainQueue();
        ASSERT_EQ(listener.heard.size(), before + (step.told ? 1 : 0));
        if (step.told) {
            EXPECT_EQ(listener.heard.last().monitor, monitor.get());
            EXPECT_EQ(listener.heard.last().connection, step.now);
        }
    }

    monitor->stopNotifier();
    // Stopping the notifier is expected to stop the source watching as well.
    EXPECT_FALSE(network.source->isWatching());
    network.source->set(NetworkConnection::None);
    drainMainQueue();
    EXPECT_EQ(listener.heard.size(), 3) << "nothing is told after the notifier stopped";
}

TEST(Reachability, TheNotificationArrivesOnItsQueueOrWhereTheChangeWasNoticed) {
    struct Case {
        const char* what;
        DispatchQueue* queue;
        bool onMainThread;
    };
    // With the main queue, the notification arrives on this test's thread after draining. With no
    // queue, it is emitted on the watcher thread during set itself.
    for (const Case& c :
         {Case{"main queue", &DispatchQueue::main(), true}, Case{"no queue", nullptr, false}}) {
        SCOPED_TRACE(c.what);
        HandNetwork network;
        std::unique_ptr<Reachability> monitor = makeMonitor(c.queue);
        ASSERT_TRUE(monitor);
        Listener listener(*monitor);
        ASSERT_FALSE(monitor->startNotifier());

        QThread* noticing = nullptr;
        bool toldDuringTheChange = false;
        // A plain std::thread stands in for a source that notices the change away from the main
        // thread. It is joined before `noticing` and `toldDuringTheChange` are read.
        std::thread watcher([&] {
            noticing = QThread::currentThread();
            network.source->set(NetworkConnection::Cellular);
            toldDuringTheChange = !listener.heard.isEmpty();
        });
        watcher.join();
        drainMainQueue();

        ASSERT_EQ(listener.heard.size(), 1);
        EXPECT_EQ(listener.heard.first().thread, c.onMainThread ? QThread::currentThread() : noticing);
        EXPECT_EQ(toldDuringTheChange, !c.onMainThread);
    }
}

TEST(Reachability, AMonitorGoneBeforeItsNotificationArrivesTellsNothing) {
    HandNetwork network;
    int told = 0;
    {
        std::unique_ptr<Reachability> monitor = makeMonitor(&DispatchQueue::main());
        QObject::connect(monitor.get(), &Reachability::reachabilityChanged, [&] { ++told; });
        ASSERT_FALSE(monitor->startNotifier());
        // The notification is posted while the monitor is still alive, but the monitor is
        // destroyed before the queue is drained, so the posted work has to find it gone.
        network.source->set(NetworkConnection::WiFi);
    }
    drainMainQueue();
    EXPECT_EQ(told, 0);

    // An observer may let go of the monitor from inside the notification.
    std::unique_ptr<Reachability> monitor = makeMonitor(&DispatchQueue::main());
    // This connection has no context object. The slot drops the last owner of the monitor while
    // the monitor is still delivering; the test expects exactly one notification and a null
    // pointer afterwards.
    QObject::connect(monitor.get(), &Reachability::reachabilityChanged, [&] {
        ++told;
        monitor.reset();
    });
    ASSERT_FALSE(monitor->startNotifier());
    network.source->set(NetworkConnection::WiFi);
    drainMainQueue();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(monitor);
}

TEST(Reachability, CreationAndStartingCanFail) {
    HandNetwork network;
    // A factory failure makes make return that error instead of a monitor.
    network.makeFailure = Error(ReachabilityError::NoBackend, QStringLiteral("no view of the network"));
    Result<std::unique_ptr<Reachability>> refused = Reachability::make(QualityOfService::Default, nullptr);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().description, QStringLiteral("no view of the network"));

    network.makeFailure.reset();
    // Creation now succeeds but starting fails. Reading the connection is still expected to follow
    // the source.
    network.startFailure = Error(ReachabilityError(EPERM), QStringLiteral("no netlink"));
    std::unique_ptr<Reachability> monitor = makeMonitor(&DispatchQueue::main());
    ASSERT_TRUE(monitor);
    const std::optional<Error> failed = monitor->startNotifier();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->description, QStringLiteral("no netlink"));
    network.source->set(NetworkConnection::Cellular);
    EXPECT_EQ(monitor->connection(), NetworkConnection::Cellular)
        << "a monitor that cannot watch still reads";
}

/*
 * Checks the reachability sources against the machine's own view of routing. Two tests install a
 * source factory through a scoped override, build a Reachability monitor over either the
 * kernel-route source or Qt's network information backend, and compare "any connection" with
 * whether `ip route` shows a usable default route. A table test pins how
 * NetworkInformationSource::connectionFor merges Qt's reachability and transport medium with the
 * kernel's answer. The last test reruns this program inside a fresh user, network and mount
 * namespace via `unshare`. There it adds and removes links and routes, and checks that the monitor
 * reports each change of kind exactly once, in order.
 */
#include "ReachabilityTestSupport.h"
#include "TestSupport.h"

#include "platform/core/DispatchQueue.h"
#include "platform/system/KernelRouteSource.h"
#include "platform/system/NetworkInformationSource.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
// Set only in the environment of the re-run child, so the namespace test can tell that it is
// already inside the namespace and must not launch another one.
const char* namespaceChildVariable = "GLYPHORA_REACHABILITY_NAMESPACE_CHILD";

// Runs a program, waiting up to 20 seconds, and returns its standard output followed by its
// standard error. If exitCode is given it receives -1 when Qt reports a crash, so callers can
// simply compare it with 0.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(20000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
}

// Whether `ip route` lists a default route that carries traffic; the oracle the sources must agree with.
bool ipRouteShowsADefault() {
    // Both the IPv4 and IPv6 tables are asked. A line counts only if it starts with "default",
    // does not go through the loopback device and is not marked linkdown, so a route on a
    // cable-less interface does not count.
    for (const char* family : {"-4", "-6"})
        for (const QString& line :
             run(QStringLiteral("ip"), {QLatin1String(family), QStringLiteral("route"),
                                        QStringLiteral("show"), QStringLiteral("default")})
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (line.startsWith(QLatin1String("default")) && !line.contains(QLatin1String(" dev lo")) &&
                !line.contains(QLatin1String("linkdown")))
                return true;
    // Empty output, as when `ip` cannot start, also ends here with false.
    return false;
}

// The override only lasts for this scope, so the monitor has to be made inside it. The monitor
// posts its notifications to the main queue. When creation fails, the error is recorded as a test
// failure and null is returned.
std::unique_ptr<Reachability> monitorOn(SourcesMadeBy::Make make) {
    ScopedOverride<ReachabilitySourceFactory> sources{std::make_shared<SourcesMadeBy>(std::move(make))};
    Result<std::unique_ptr<Reachability>> made =
        Reachability::make(QualityOfService::Default, &DispatchQueue::main());
    EXPECT_TRUE(made.ok()) << (made ? "" : made.error().description.toStdString());
    return made ? std::move(made.value()) : nullptr;
}

// Hands the quality of service the monitor asks for straight to KernelRouteSource::make.
SourcesMadeBy::Make kernelRoutes() {
    return [](QualityOfService quality) { return KernelRouteSource::make(quality); };
}
} // namespace

TEST(ReachabilitySources, TheKernelFallbackOnThisMachineAgreesWithIpRoute) {
    std::unique_ptr<Reachability> monitor = monitorOn(kernelRoutes());
    ASSERT_TRUE(monitor);
    const std::optional<Error> failed = monitor->startNotifier();
    ASSERT_FALSE(failed) << failed->description.toStdString();
    // Only "some connection versus none" is compared, since `ip route` names no kind of
    // connection.
    EXPECT_EQ(monitor->connection() != NetworkConnection::None, ipRouteShowsADefault());
    monitor->stopNotifier();
}

TEST(ReachabilitySources, QtsBackendOnThisMachineAgreesWithIpRoute) {
    // The backend is made before any monitor exists, so a machine where none loads skips the test
    // instead of failing it.
    Result<std::unique_ptr<ReachabilitySource>> qt = NetworkInformationSource::make();
    if (!qt)
        GTEST_SKIP() << "no network information backend loads here";
    // The factory moves the already-made source out of `qt`, which is captured by reference. It
    // can therefore hand the source over only once, which is all that monitorOn needs within its
    // scope.
    std::unique_ptr<Reachability> monitor = monitorOn([&](QualityOfService) { return std::move(qt); });
    ASSERT_TRUE(monitor);
    ASSERT_FALSE(monitor->startNotifier());
    EXPECT_EQ(monitor->connection() != NetworkConnection::None, ipRouteShowsADefault());
}

TEST(ReachabilitySources, ABackendsReportMeansAConnection) {
    using R = QNetworkInformation::Reachability;
    using M = QNetworkInformation::TransportMedium;
    const NetworkConnection none = NetworkConnection::None, wifi = NetworkConnection::WiFi,
                            cellular = NetworkConnection::Cellular;
    struct Case {
        R reachability;
        M medium;
        NetworkConnection kernel;
        NetworkConnection expected;
    };
    // Read from the rows: Online or Site with WiFi, Ethernet or Bluetooth gives WiFi, and with
    // Cellular gives Cellular, whatever the kernel says. An Unknown medium takes the kernel's
    // kind, or WiFi when the kernel says None. Disconnected and Local give None even if the kernel
    // has WiFi. Unknown reachability leaves the answer entirely to the kernel.
    const QList<Case> cases{
        {R::Online, M::WiFi, cellular, wifi},   {R::Online, M::Ethernet, none, wifi},
        {R::Online, M::Bluetooth, none, wifi},  {R::Online, M::Cellular, wifi, cellular},
        {R::Site, M::Cellular, none, cellular}, {R::Online, M::Unknown, cellular, cellular},
        {R::Online, M::Unknown, none, wifi},    {R::Disconnected, M::WiFi, wifi, none},
        {R::Local, M::Ethernet, wifi, none},    {R::Unknown, M::Unknown, cellular, cellular},
        {R::Unknown, M::WiFi, none, none},
    };
    int row = 0;
    for (const Case& c : cases) {
        // Numbers each row in failure messages, since the rows carry no names.
        SCOPED_TRACE("row " + std::to_string(row++));
        EXPECT_EQ(NetworkInformationSource::connectionFor(c.reachability, c.medium, c.kernel), c.expected);
    }
}

// In a network namespace of its own (this test program run again under `unshare`), the fallback sees
// real links and routes come and go, and tells each change once.
TEST(ReachabilitySources, TheKernelFallbackNoticesLinksAndRoutesComeAndGo) {
    if (qEnvironmentVariableIsEmpty(namespaceChildVariable)) {
        int usable = -1;
        // Probes whether this machine allows an unprivileged namespace in which sysfs can be
        // mounted and `ip` can run. Any nonzero status means it does not.
        run(QStringLiteral("unshare"),
            {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--net"),
             QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("mount -t sysfs none /sys && ip link")},
            &usable);
        if (usable != 0)
            GTEST_SKIP() << "this machine gives no network namespace of our own";
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Marks the child so that its run of this test takes the branch below instead of launching
        // again.
        environment.insert(QLatin1String(namespaceChildVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Reruns this very binary, filtered to this one test, as mapped root in new user, network
        // and mount namespaces, so that `ip` may change links there without touching the host.
        child.start(
            QStringLiteral("unshare"),
            {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--net"),
             QStringLiteral("--mount"), QCoreApplication::applicationFilePath(),
             QStringLiteral(
                 "--gtest_filter=ReachabilitySources.TheKernelFallbackNoticesLinksAndRoutesComeAndGo")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // The pass summary is checked as well as the exit code, because a child that skipped the
        // test or matched no test would also exit with 0.
        EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }

    // A fresh sysfs mount makes /sys show this namespace's links instead of the host's.
    int mounted = -1;
    run(QStringLiteral("mount"),
        {QStringLiteral("-t"), QStringLiteral("sysfs"), QStringLiteral("none"), QStringLiteral("/sys")},
        &mounted);
    ASSERT_EQ(mounted, 0) << "a /sys that shows this namespace's links";

    std::unique_ptr<Reachability> monitor = monitorOn(kernelRoutes());
    ASSERT_TRUE(monitor);
    QList<NetworkConnection> heard;
    // Records the connection the monitor reports at each notification, so the order of kinds can
    // be compared as a list.
    QObject::connect(monitor.get(), &Reachability::reachabilityChanged,
                     [&](Reachability* sender) { heard << sender->connection(); });
    ASSERT_FALSE(monitor->startNotifier());
    EXPECT_EQ(monitor->connection(), NetworkConnection::None) << "a new namespace has only its loopback";

    struct Step {
        const char* commands;
        NetworkConnection expected;
    };
    // A veth pair with an address but no default route leaves None. Adding a default route through
    // gether0 is expected as WiFi. Taking the peer down drops it to None, and bringing it back up
    // restores WiFi. Replacing the default with one through wwan0 is expected as Cellular.
    // Deleting the default gives None.
    const QList<Step> steps{
        {"ip link add gether0 type veth peer name gpeer0; ip link set gpeer0 up; ip link set gether0 up;"
         "ip addr add 10.77.0.2/24 dev gether0",
         NetworkConnection::None},
        {"ip route add default via 10.77.0.1", NetworkConnection::WiFi},
        {"ip link set gpeer0 down", NetworkConnection::None},
        {"ip link set gpeer0 up", NetworkConnection::WiFi},
        {"ip link add wwan0 type veth peer name wpeer0; ip link set wpeer0 up; ip link set wwan0 up;"
         "ip addr add 10.78.0.2/24 dev wwan0; ip route replace default via 10.78.0.1 dev wwan0",
         NetworkConnection::Cellular},
        {"ip route del default", NetworkConnection::None},
    };
    QList<NetworkConnection> expected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.commands);
        int status = -1;
        const QString output =
            run(QStringLiteral("sh"), {QStringLiteral("-c"), QLatin1String(step.commands)}, &status);
        ASSERT_EQ(status, 0) << output.toStdString();
        // Expects a notification only when the kind differs from the last one told, or from None
        // before anything was told. Traced over the steps None, WiFi, None, WiFi, Cellular, None,
        // this gives WiFi, None, WiFi, Cellular, None. The first step adds nothing.
        if (expected.isEmpty() ? step.expected != NetworkConnection::None : expected.last() != step.expected)
            expected << step.expected;
        // Waits for both the current kind and the exact list of notifications, so an extra or
        // missing notification also fails the wait.
        EXPECT_TRUE(waitUntil([&] { return monitor->connection() == step.expected && heard == expected; }));
    }
    // Keeps the event loop running after the last step, so that a late duplicate notification
    // would still show up in `heard`.
    runFor(300);
    EXPECT_EQ(heard, expected) << "each change told once";
}

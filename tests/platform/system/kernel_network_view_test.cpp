/*
 * Checks how KernelNetworkView picks the default interface and classifies the connection from
 * routing and interface files under a given root. Each case builds a temporary tree with
 * proc/net/route, proc/net/ipv6_route and sys/class/net folders for a fixed set of interfaces,
 * then compares the view's chosen interface and connection kind. The cases cover route metrics,
 * routes that must be skipped, links that are down, wireless markers, device type and name, and
 * IPv4 taking precedence over IPv6.
 */
#include "ReachabilityTestSupport.h"
#include "TestSupport.h"

#include "platform/system/KernelNetworkView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Written as the first line of every IPv4 table, even when there are no rows.
const char* ipv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// One /proc/net/route row: the default route when `destination` and `mask` are zero.
QString ipv4Route(const QString& interface, const char* flags, int metric,
                  const char* destination = "00000000", const char* mask = "00000000") {
    // Columns follow the header: interface, destination, a fixed gateway, flags, two zero
    // counters, metric in decimal, mask, then three zero fields.
    return QStringLiteral("%1\t%2\t0101A8C0\t%3\t0\t0\t%4\t%5\t0\t0\t0\n")
        .arg(interface, QLatin1String(destination), QLatin1String(flags), QString::number(metric),
             QLatin1String(mask));
}

// One /proc/net/ipv6_route row for the default destination.
QString ipv6Default(const QString& interface, const char* flags, const char* metric = "00000400") {
    // The zero address fills both the destination and source fields, each followed by a zero
    // prefix length. The metric and flags are hex text.
    const QString zero(32, QLatin1Char('0'));
    return QStringLiteral("%1 00 %1 00 fe800000000000000000000000000001 %2 00000001 00000000 %3 %4\n")
        .arg(zero, QLatin1String(metric), QLatin1String(flags), interface);
}

struct Interface {
    QString name;
    QString operstate;
    QString marker;  // "wireless", "phy80211" or empty
    QString devtype; // the uevent's DEVTYPE, or empty
};

// A small /proc and /sys with the given routes and interfaces.
class Tree {
public:
    // The IPv6 file is written as given, with no header.
    Tree(const QString& ipv4Rows, const QString& ipv6Rows, const QList<Interface>& interfaces) {
        write(QStringLiteral("proc/net/route"), QString::fromLatin1(ipv4Header) + ipv4Rows);
        write(QStringLiteral("proc/net/ipv6_route"), ipv6Rows);
        for (const Interface& i : interfaces) {
            const QString dir = QStringLiteral("sys/class/net/") + i.name + QLatin1Char('/');
            write(dir + QStringLiteral("operstate"), i.operstate + QLatin1Char('\n'));
            write(dir + QStringLiteral("uevent"),
                  QStringLiteral("INTERFACE=%1\n").arg(i.name) +
                      (i.devtype.isEmpty() ? QString() : QStringLiteral("DEVTYPE=%1\n").arg(i.devtype)));
            // The marker is created as an empty directory inside the interface's folder.
            if (!i.marker.isEmpty())
                QDir(m_dir.path()).mkpath(dir + i.marker);
        }
    }
    QString root() const { return m_dir.path(); }

private:
    void write(const QString& relative, const QString& text) {
        const QString path = m_dir.filePath(relative);
        // Parent folders are created first, since the file open does not create them.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toLatin1());
    }
    // Removed with its contents when the Tree is destroyed.
    QTemporaryDir m_dir;
};

Interface link(const char* name, const char* operstate = "up", const char* marker = "",
               const char* devtype = "") {
    return {QLatin1String(name), QLatin1String(operstate), QLatin1String(marker), QLatin1String(devtype)};
}

const Interface wlan = link("wlp2s0", "up", "wireless");
const Interface phy = link("wlan1", "up", "phy80211");
const Interface wired = link("enp3s0");
const Interface modem = link("cdc0", "up", "", "wwan");
// Its operstate is "unknown", yet the case routed over it expects a live cellular connection.
const Interface namedModem = link("wwan0", "unknown");
const Interface downWired = link("eth1", "lowerlayerdown");
// Its name starts with the modem-like "ww", but its wireless folder makes it Wi-Fi.
const Interface wirelessNamedLikeAModem = link("wwlan0", "up", "wireless");
} // namespace

TEST(KernelNetworkView, TheDefaultRouteAndItsInterfaceDecideTheConnection) {
    const QList<Interface> all{wlan, phy, wired, modem, namedModem, downWired, wirelessNamedLikeAModem};
    struct Case {
        const char* what;
        QString ipv4;
        QString ipv6;
        NetworkConnection expected;
        const char* interface;
    };
    const QList<Case> cases{
        {"no routes at all", {}, {}, NetworkConnection::None, ""},
        {"only a local network route",
         ipv4Route(wired.name, "0001", 0, "0001A8C0", "00FFFFFF"),
         {},
         NetworkConnection::None,
         ""},
        {"wireless (wireless folder)",
         ipv4Route(wlan.name, "0003", 600),
         {},
         NetworkConnection::WiFi,
         "wlp2s0"},
        {"wireless (phy80211 link)", ipv4Route(phy.name, "0003", 600), {}, NetworkConnection::WiFi, "wlan1"},
        {"wired counts as Wi-Fi", ipv4Route(wired.name, "0003", 100), {}, NetworkConnection::WiFi, "enp3s0"},
        {"mobile broadband by device type",
         ipv4Route(modem.name, "0003", 700),
         {},
         NetworkConnection::Cellular,
         "cdc0"},
        {"mobile broadband by name",
         ipv4Route(namedModem.name, "0003", 700),
         {},
         NetworkConnection::Cellular,
         "wwan0"},
        {"a wireless interface is Wi-Fi whatever its name",
         ipv4Route(wirelessNamedLikeAModem.name, "0003", 0),
         {},
         NetworkConnection::WiFi,
         "wwlan0"},
        {"the lowest metric wins",
         ipv4Route(wlan.name, "0003", 600) + ipv4Route(modem.name, "0003", 50),
         {},
         NetworkConnection::Cellular,
         "cdc0"},
        {"a route that is not up", ipv4Route(wlan.name, "0002", 0), {}, NetworkConnection::None, ""},
        {"a rejecting route", ipv4Route(wlan.name, "0201", 0), {}, NetworkConnection::None, ""},
        {"over an interface whose link is down",
         ipv4Route(downWired.name, "0003", 0),
         {},
         NetworkConnection::None,
         ""},
        {"down interface beside a live one",
         ipv4Route(downWired.name, "0003", 0) + ipv4Route(modem.name, "0003", 9),
         {},
         NetworkConnection::Cellular,
         "cdc0"},
        {"an interface /sys does not show",
         ipv4Route(QStringLiteral("veth9"), "0003", 0),
         {},
         NetworkConnection::WiFi,
         "veth9"},
        {"IPv6 only", {}, ipv6Default(modem.name, "00000003"), NetworkConnection::Cellular, "cdc0"},
        {"IPv6's unreachable default on lo",
         {},
         ipv6Default(QStringLiteral("lo"), "00200200", "ffffffff"),
         NetworkConnection::None,
         ""},
        {"IPv4 before IPv6", ipv4Route(wlan.name, "0003", 600),
         ipv6Default(modem.name, "00000003", "00000001"), NetworkConnection::WiFi, "wlp2s0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case sees the same interfaces. Only the routes change.
        Tree tree(c.ipv4, c.ipv6, all);
        const KernelNetworkView view(tree.root());
        EXPECT_TRUE(view.isReadable());
        // The expected interface is empty whenever no usable default route exists.
        EXPECT_EQ(view.defaultInterface(), QString::fromLatin1(c.interface));
        EXPECT_EQ(view.connection(), c.expected);
    }
}

// An empty root, with no routing table at all.
TEST(KernelNetworkView, AMissingRoutingTableIsUnreadableAndMeansNoConnection) {
    QTemporaryDir empty;
    const KernelNetworkView view(empty.path());
    EXPECT_FALSE(view.isReadable());
    // An unreadable view reports no connection.
    EXPECT_EQ(view.connection(), NetworkConnection::None);
}

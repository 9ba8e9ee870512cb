#include "platform/system/KernelNetworkView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <limits>

namespace {
// Route flags from the kernel's route.h.
constexpr uint routeUp = 0x0001;
constexpr uint routeReject = 0x0200;

QStringList lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool isAllZero(const QString& hex) {
    return !hex.isEmpty() && hex.count(QLatin1Char('0')) == hex.size();
}

bool isUsableRoute(uint flags, const QString& interface) {
    return (flags & routeUp) && !(flags & routeReject) && interface != QLatin1String("lo");
}

// Keeps the candidate with the lowest metric.
struct Best {
    QString interface;
    qulonglong metric = std::numeric_limits<qulonglong>::max();
    void offer(const QString& candidate, qulonglong candidateMetric) {
        if (interface.isEmpty() || candidateMetric < metric) {
            interface = candidate;
            metric = candidateMetric;
        }
    }
};
} // namespace

KernelNetworkView::KernelNetworkView(QString root) : m_root(std::move(root)) {}

QString KernelNetworkView::path(const QString& relative) const {
    return QDir(m_root).filePath(relative);
}

bool KernelNetworkView::isReadable() const {
    QFile file(path(QStringLiteral("proc/net/route")));
    return file.open(QIODevice::ReadOnly);
}

bool KernelNetworkView::isUp(const QString& interface) const {
    QFile file(path(QStringLiteral("sys/class/net/%1/operstate").arg(interface)));
    // An interface /sys does not show (one of another network namespace) is taken as up: its route is.
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray state = file.readAll().trimmed();
    return state == "up" || state == "unknown";
}

// /proc/net/route: Iface Destination Gateway Flags RefCnt Use Metric Mask ..., numbers in hex but Metric.
QString KernelNetworkView::ipv4DefaultInterface() const {
    Best best;
    const QStringList rows = lines(path(QStringLiteral("proc/net/route")));
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList field = rows.at(i).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (field.size() < 8)
            continue;
        const QString interface = field.at(0).trimmed();
        const uint flags = field.at(3).toUInt(nullptr, 16);
        if (isAllZero(field.at(1)) && isAllZero(field.at(7).trimmed()) && isUsableRoute(flags, interface) &&
            isUp(interface))
            best.offer(interface, field.at(6).toULongLong());
    }
    return best.interface;
}

// /proc/net/ipv6_route: destination, its prefix length, source, its prefix length, next hop, metric,
// reference count, use, flags, interface; all numbers in hex.
QString KernelNetworkView::ipv6DefaultInterface() const {
    Best best;
    for (const QString& row : lines(path(QStringLiteral("proc/net/ipv6_route")))) {
        const QStringList field = row.simplified().split(QLatin1Char(' '));
        if (field.size() < 10)
            continue;
        const QString interface = field.at(9);
        const uint flags = field.at(8).toUInt(nullptr, 16);
        if (isAllZero(field.at(0)) && field.at(1).toUInt(nullptr, 16) == 0 &&
            isUsableRoute(flags, interface) && isUp(interface))
            best.offer(interface, field.at(5).toULongLong(nullptr, 16));
    }
    return best.interface;
}

QString KernelNetworkView::defaultInterface() const {
    const QString ipv4 = ipv4DefaultInterface();
    return ipv4.isEmpty() ? ipv6DefaultInterface() : ipv4;
}

NetworkConnection KernelNetworkView::connection() const {
    const QString interface = defaultInterface();
    return interface.isEmpty() ? NetworkConnection::None : kindOf(interface);
}

NetworkConnection KernelNetworkView::kindOf(const QString& interface) const {
    const QString device = path(QStringLiteral("sys/class/net/") + interface);
    if (QFileInfo::exists(device + QStringLiteral("/wireless")) ||
        QFileInfo::exists(device + QStringLiteral("/phy80211")))
        return NetworkConnection::WiFi;
    for (const QString& line : lines(device + QStringLiteral("/uevent")))
        if (line.trimmed() == QLatin1String("DEVTYPE=wwan"))
            return NetworkConnection::Cellular;
    // Mobile broadband interfaces are named "ww..." by the predictable naming scheme and by modem drivers.
    if (interface.startsWith(QLatin1String("ww")))
        return NetworkConnection::Cellular;
    return NetworkConnection::WiFi;
}

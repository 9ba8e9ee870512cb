#pragma once

#include "platform/system/NetworkConnection.h"

#include <QString>

// This machine's network as the kernel shows it in /proc and /sys: whether a default route is up, and
// the kind of interface it leaves through. Reads the files anew on every call; safe from any thread.
class KernelNetworkView final {
public:
    // `root` is where /proc and /sys are found ("/" on a running system).
    explicit KernelNetworkView(QString root = QStringLiteral("/"));

    // Whether the routing table can be read at all.
    bool isReadable() const;
    // The interface of the preferred usable default route (IPv4 before IPv6, lowest metric first);
    // empty when there is none.
    QString defaultInterface() const;
    // None without a usable default route; otherwise the kind of its interface.
    NetworkConnection connection() const;
    // A mobile broadband interface is cellular; a wireless or wired one counts as Wi-Fi.
    NetworkConnection kindOf(const QString& interface) const;

private:
    QString ipv4DefaultInterface() const;
    QString ipv6DefaultInterface() const;
    bool isUp(const QString& interface) const;
    QString path(const QString& relative) const;

    QString m_root;
};

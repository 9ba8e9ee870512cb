/*
 * Watches the kernel's link and route netlink groups on a dedicated thread and emits changed once
 * per burst of messages, while connection queries re-read the KernelNetworkView. start opens a
 * netlink socket and an eventfd, then launches the watcher with copies of both descriptors. stop
 * writes to the eventfd to wake the watcher, joins it and closes both descriptors. A second start
 * while a watcher exists does nothing, and the destructor calls stop.
 */
#include "platform/system/KernelRouteSource.h"

#include <cerrno>
#include <cstring>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
Error systemError(const QString& what) {
    // errno is captured first because building the message could overwrite it.
    const int code = errno;
    return Error(ReachabilityError(code),
                 what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code)));
}

void closeIfOpen(int& fd) {
    if (fd >= 0)
        ::close(fd);
    // Resetting to -1 means a repeated stop or a failed start never closes the same descriptor
    // twice.
    fd = -1;
}
} // namespace

KernelRouteSource::KernelRouteSource(QualityOfService quality, const QString& root)
    : m_view(root), m_quality(quality) {}

KernelRouteSource::~KernelRouteSource() {
    stop();
}

Result<std::unique_ptr<ReachabilitySource>> KernelRouteSource::make(QualityOfService quality,
                                                                    const QString& root) {
    // Plain new is needed because the constructor is private.
    std::unique_ptr<KernelRouteSource> source(new KernelRouteSource(quality, root));
    if (!source->m_view.isReadable())
        return Error(ReachabilityError::NoRoutingTable,
                     QStringLiteral("The routing table cannot be read under ") + root);
    return std::unique_ptr<ReachabilitySource>(std::move(source));
}

std::optional<Error> KernelRouteSource::start() {
    if (m_watcher)
        return std::nullopt;
    m_netlink = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (m_netlink < 0)
        return systemError(QStringLiteral("No netlink socket"));
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    // The link group covers interfaces going up or down, and the route groups cover default routes
    // added or removed.
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
    if (::bind(m_netlink, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) {
        Error error = systemError(QStringLiteral("Netlink socket refused"));
        closeIfOpen(m_netlink);
        return error;
    }
    m_wake = ::eventfd(0, EFD_CLOEXEC);
    if (m_wake < 0) {
        Error error = systemError(QStringLiteral("No wake-up descriptor"));
        closeIfOpen(m_netlink);
        return error;
    }
    // The thread gets the descriptor values, not the members, so stop resetting m_netlink and
    // m_wake to -1 cannot affect it.
    m_watcher.reset(QThread::create([this, netlink = m_netlink, wake = m_wake] { watch(netlink, wake); }));
    m_watcher->setObjectName(QStringLiteral("Reachability"));
    m_watcher->start(threadPriority(m_quality));
    return std::nullopt;
}

void KernelRouteSource::stop() {
    if (m_watcher) {
        const quint64 one = 1;
        // Any write makes the eventfd readable and ends the watcher's poll; without it, wait would
        // block for good.
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
        m_watcher->wait();
        m_watcher.reset();
    }
    closeIfOpen(m_netlink);
    closeIfOpen(m_wake);
}

void KernelRouteSource::watch(int netlink, int wake) {
    pollfd watched[2] = {{netlink, POLLIN, 0}, {wake, POLLIN, 0}};
    char buffer[8192];
    for (;;) {
        // EINTR retries; any other poll failure ends the thread without emitting.
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // A wake signal takes precedence over pending netlink data, so stop is not held up by
        // route traffic.
        if (watched[1].revents)
            return;
        if (!watched[0].revents)
            continue;
        // Only that something changed matters; the view is read anew. A lost burst (ENOBUFS) is a change too.
        for (;;) {
            // Drains every queued message without blocking: EAGAIN or a zero read ends the loop,
            // while ENOBUFS and EINTR keep reading.
            const ssize_t received = ::recv(netlink, buffer, sizeof buffer, MSG_DONTWAIT);
            if (received == 0 || (received < 0 && errno != ENOBUFS && errno != EINTR))
                break;
        }
        // Emitted from the watcher thread, once for the whole drained burst.
        emit changed();
    }
}

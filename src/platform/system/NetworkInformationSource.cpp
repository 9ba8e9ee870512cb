/*
 * Maps the reachability and transport medium from Qt's QNetworkInformation onto NetworkConnection,
 * and asks the kernel's route view only where the backend reports Unknown. make loads a backend
 * that reports reachability unless one is loaded already. start connects both change signals to
 * changed, and stop cuts both connections so that start can connect again.
 */
#include "platform/system/NetworkInformationSource.h"

using Reach = QNetworkInformation::Reachability;
using Medium = QNetworkInformation::TransportMedium;

Result<std::unique_ptr<ReachabilitySource>> NetworkInformationSource::make() {
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return Error(ReachabilityError::NoBackend, QStringLiteral("No network information backend loads"),
                     {{QStringLiteral("backends"), QNetworkInformation::availableBackends()}});
    return std::unique_ptr<ReachabilitySource>(new NetworkInformationSource);
}

NetworkConnection NetworkInformationSource::connectionFor(Reach reachability, Medium medium,
                                                          NetworkConnection kernelKind) {
    switch (reachability) {
    case Reach::Unknown:
        // With reachability unknown, the kernel's answer decides everything, including None.
        return kernelKind;
    case Reach::Disconnected:
    case Reach::Local:
        // Reach limited to the local network counts as no connection.
        return NetworkConnection::None;
    case Reach::Site:
    case Reach::Online:
        break;
    }
    switch (medium) {
    case Medium::Cellular:
        return NetworkConnection::Cellular;
    case Medium::Unknown:
        // An unknown medium becomes cellular only when the kernel says so, and counts as Wi-Fi
        // otherwise, even if the kernel saw None.
        return kernelKind == NetworkConnection::Cellular ? kernelKind : NetworkConnection::WiFi;
    case Medium::WiFi:
    case Medium::Ethernet:
    case Medium::Bluetooth:
        break;
    }
    return NetworkConnection::WiFi;
}

NetworkConnection NetworkInformationSource::connection() const {
    const QNetworkInformation* information = QNetworkInformation::instance();
    // A backend without the medium feature is treated as reporting an Unknown medium.
    const bool knowsMedium = information->supports(QNetworkInformation::Feature::TransportMedium) &&
                             information->transportMedium() != Medium::Unknown;
    const bool knowsReachability = information->reachability() != Reach::Unknown;
    // The kernel is asked only for what the backend leaves open.
    const NetworkConnection kernelKind =
        knowsMedium && knowsReachability ? NetworkConnection::None : m_kernel.connection();
    return connectionFor(information->reachability(),
                         knowsMedium ? information->transportMedium() : Medium::Unknown, kernelKind);
}

std::optional<Error> NetworkInformationSource::start() {
    // Already watching, so the signals are not connected twice.
    if (m_reachabilityWatch)
        return std::nullopt;
    const QNetworkInformation* information = QNetworkInformation::instance();
    m_reachabilityWatch =
        connect(information, &QNetworkInformation::reachabilityChanged, this, &ReachabilitySource::changed);
    m_mediumWatch = connect(information, &QNetworkInformation::transportMediumChanged, this,
                            &ReachabilitySource::changed);
    return std::nullopt;
}

void NetworkInformationSource::stop() {
    disconnect(m_reachabilityWatch);
    disconnect(m_mediumWatch);
    m_reachabilityWatch = {};
    m_mediumWatch = {};
}

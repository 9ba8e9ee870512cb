#include "platform/system/NetworkStatus.h"

namespace {
NetworkStatus::Query& installedQuery() {
    static NetworkStatus::Query query;
    return query;
}
} // namespace

bool NetworkStatus::isConnected() {
    const Query& query = installedQuery();
    return !query || query();
}

void NetworkStatus::setQuery(Query query) {
    installedQuery() = std::move(query);
}

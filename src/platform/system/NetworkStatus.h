#pragma once

#include <functional>

// Whether the device has a network connection right now, as the services that go online ask it. Until a
// monitor answers instead, the answer is "connected".
class NetworkStatus final {
public:
    using Query = std::function<bool()>;

    NetworkStatus() = delete;

    // Asked on the main thread.
    static bool isConnected();
    // Installs who answers from now on; an empty query answers "connected" again.
    static void setQuery(Query query);
};

#pragma once

#include "ReachabilityTestSupport.h"
#include "TestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/Services.h"
#include "platform/runtime/Application.h"
#include "platform/system/NetworkStatus.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <chrono>

// The device's network during a launch: every monitor made meanwhile sees `connection` (the launch-ad screen
// decides by it), and the ads' loads are told from it whether the device is online, as the running app
// tells them from its own monitor.
class LaunchNetwork final {
public:
    explicit LaunchNetwork(NetworkConnection connection) { hand.initial = connection; }
    Q_DISABLE_COPY_MOVE(LaunchNetwork)

    // The network changes: the monitor made last reports it.
    void set(NetworkConnection now) {
        hand.initial = now;
        if (hand.source)
            hand.source->set(now);
    }

    HandNetwork hand;

private:
    class Status final : public NetworkStatus {
    public:
        explicit Status(const HandNetwork& network) : m_network(network) {}
        bool isConnected() const override { return m_network.initial != NetworkConnection::None; }

    private:
        const HandNetwork& m_network;
    };
    ScopedOverride<NetworkStatus> m_status{std::make_shared<Status>(hand)};
};

// The seconds the splash counts down before it moves on: seven ticks, one a second.
inline constexpr std::chrono::milliseconds splashCountdown{7000};

// The first screen of class `T` on the navigation stack, or null.
template <typename T> T* firstOnStack(const NavigationController* navigation) {
    if (navigation)
        for (const auto& screen : navigation->viewControllers())
            if (auto* found = qobject_cast<T*>(screen.get()))
                return found;
    return nullptr;
}

// The launched app's navigation stack.
inline NavigationController* launchedStack() {
    Window* window = Application::shared().keyWindow();
    return window ? qobject_cast<NavigationController*>(window->rootViewController()) : nullptr;
}

// Once the launched app's splash is on show, moves the clock past its countdown, as a person waits it out.
inline bool passSplash() {
    NavigationController* navigation = launchedStack();
    if (!navigation || navigation->viewControllers().isEmpty())
        return false;
    ScreenController* splash = navigation->viewControllers().first().get();
    if (!waitUntil([&] { return splash->isAppeared(); }))
        return false;
    Clock::advance(splashCountdown);
    return true;
}

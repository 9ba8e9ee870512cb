#pragma once

#include "platform/core/Services.h"
#include "platform/system/NetworkConnection.h"
#include "platform/system/Reachability.h"
#include "platform/system/ReachabilitySource.h"

#include <atomic>
#include <functional>
#include <ostream>

inline void PrintTo(NetworkConnection connection, std::ostream* out) {
    *out << (connection == NetworkConnection::None   ? "None"
             : connection == NetworkConnection::WiFi ? "WiFi"
                                                     : "Cellular");
}

// A view of the network the test moves by hand; `set` reports the change from the calling thread.
class HandSource final : public ReachabilitySource {
public:
    NetworkConnection connection() const override { return m_now; }
    std::optional<Error> start() override {
        if (startFailure)
            return startFailure;
        m_watching = true;
        return std::nullopt;
    }
    void stop() override { m_watching = false; }

    void set(NetworkConnection now) {
        m_now = now;
        if (m_watching)
            emit changed();
    }
    bool isWatching() const { return m_watching; }

    std::optional<Error> startFailure;

private:
    std::atomic<NetworkConnection> m_now = NetworkConnection::None;
    std::atomic_bool m_watching = false;
};

// Sources made by a function of the test's.
class SourcesMadeBy final : public ReachabilitySourceFactory {
public:
    using Make = std::function<Result<std::unique_ptr<ReachabilitySource>>(QualityOfService)>;
    explicit SourcesMadeBy(Make make) : m_make(std::move(make)) {}
    Result<std::unique_ptr<ReachabilitySource>> make(QualityOfService quality) override {
        return m_make(quality);
    }

private:
    Make m_make;
};

// Makes every monitor made while it lives see the network through one hand source (or fail with
// `makeFailure`); the system's sources come back afterwards.
class HandNetwork final {
public:
    HandSource* source = nullptr;
    NetworkConnection initial = NetworkConnection::None; // what a new monitor's source sees first
    std::optional<Error> makeFailure;
    std::optional<Error> startFailure;
    std::optional<QualityOfService> lastQuality;

private:
    ScopedOverride<ReachabilitySourceFactory> m_sources{std::make_shared<SourcesMadeBy>(
        [this](QualityOfService quality) -> Result<std::unique_ptr<ReachabilitySource>> {
            lastQuality = quality;
            if (makeFailure)
                return *makeFailure;
            auto made = std::make_unique<HandSource>();
            made->set(initial);
            made->startFailure = startFailure;
            source = made.get();
            return std::unique_ptr<ReachabilitySource>(std::move(made));
        })};
};

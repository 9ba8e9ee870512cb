#pragma once

#include <chrono>

// How the bundled test ads behave, from the platform's settings: how long a load takes and the share of
// loads that bring an ad. Read at every load, so a change applies to the next one.
class AdSettings final {
public:
    AdSettings() = delete;

    static constexpr std::chrono::milliseconds defaultLoadDelay{400};
    static constexpr std::chrono::milliseconds longestLoadDelay{600000};
    static constexpr double defaultFillRate = 1.0;

    // "TestAds/LoadDelayMilliseconds": 0 to 600000 (ten minutes); other values are brought into that range.
    static std::chrono::milliseconds loadDelay();
    static void setLoadDelay(std::chrono::milliseconds delay);
    // "TestAds/FillRate": 0 (no load brings an ad) to 1 (every load does).
    static double fillRate();
    static void setFillRate(double rate);
};

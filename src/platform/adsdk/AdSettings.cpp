/*
 * Reads and writes the test-ad load delay and fill rate in the platform settings, clamping both
 * values when they are stored and again when they are read.
 */
#include "platform/adsdk/AdSettings.h"

#include "platform/core/PlatformSettings.h"

#include <algorithm>
#include <cmath>

namespace {
const QString loadDelayKey = QStringLiteral("TestAds/LoadDelayMilliseconds");
const QString fillRateKey = QStringLiteral("TestAds/FillRate");
} // namespace

std::chrono::milliseconds AdSettings::loadDelay() {
    bool ok = false;
    const qint64 value = PlatformSettings::open()->value(loadDelayKey).toLongLong(&ok);
    // A missing or non-numeric value falls back to 400 ms; a numeric one such as -5 or 900000 is
    // clamped to 0 or 600000.
    return ok ? std::clamp(std::chrono::milliseconds(value), std::chrono::milliseconds(0), longestLoadDelay)
              : defaultLoadDelay;
}

void AdSettings::setLoadDelay(std::chrono::milliseconds delay) {
    const auto kept = std::clamp(delay, std::chrono::milliseconds(0), longestLoadDelay);
    PlatformSettings::open()->setValue(loadDelayKey, qint64(kept.count()));
}

double AdSettings::fillRate() {
    bool ok = false;
    const double value = PlatformSettings::open()->value(fillRateKey).toDouble(&ok);
    // NaN converts without error, so it is caught here and given the default; 1.7 becomes 1.0 and
    // -0.2 becomes 0.0.
    return ok && !std::isnan(value) ? std::clamp(value, 0.0, 1.0) : defaultFillRate;
}

void AdSettings::setFillRate(double rate) {
    PlatformSettings::open()->setValue(fillRateKey, std::clamp(rate, 0.0, 1.0));
}

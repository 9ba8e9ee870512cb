/*
 * Reads and writes the ad load delay and fill rate kept in the platform settings, and falls back
 * to the defaults when a stored value is missing or unusable.
 */
#include "platform/system/AdSettings.h"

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
    // A missing, non-numeric or negative stored delay yields defaultLoadDelay.
    return ok && value >= 0 ? std::chrono::milliseconds(value) : defaultLoadDelay;
}

void AdSettings::setLoadDelay(std::chrono::milliseconds delay) {
    // A negative delay is stored as zero.
    PlatformSettings::open()->setValue(loadDelayKey, qint64(std::max<qint64>(0, delay.count())));
}

double AdSettings::fillRate() {
    bool ok = false;
    const double value = PlatformSettings::open()->value(fillRateKey).toDouble(&ok);
    // NaN would pass through clamp unchanged, so it takes the default instead; a stored 1.7 reads
    // as 1.0.
    return ok && !std::isnan(value) ? std::clamp(value, 0.0, 1.0) : defaultFillRate;
}

void AdSettings::setFillRate(double rate) {
    // A rate of -0.2 is stored as 0.0.
    PlatformSettings::open()->setValue(fillRateKey, std::clamp(rate, 0.0, 1.0));
}

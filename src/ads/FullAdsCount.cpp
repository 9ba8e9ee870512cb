/*
 * Keeps a counter in user defaults and turns every second counted event into an interstitial
 * request, resetting the count each time one is asked for.
 */
#include "ads/FullAdsCount.h"

#include "ads/AdUnitIdentifiers.h"
#include "ads/AdsMobFullAds.h"
#include "platform/core/Console.h"
#include "platform/core/UserDefaults.h"

#include <limits>

namespace {
const QString fullAdsCountKey = QStringLiteral("FULLSERVICECOUNT");
}

void setFullAdsCount(qint64 count) {
    const qint64 old = UserDefaults::standard().integer(fullAdsCountKey);
    // Adding one to the largest count keeps it there instead of overflowing.
    const qint64 raised = old == std::numeric_limits<qint64>::max() ? old : old + 1;
    // Zero or positive values overwrite the count; only negative values increment it.
    const qint64 stored = count < 0 ? raised : count;
    Console::line(QStringLiteral("dataCheck%1  %2 %3").arg(count).arg(stored).arg(old));
    UserDefaults::standard().setInteger(fullAdsCountKey, stored);
}

qint64 getFullAdsCount() {
    const qint64 count = UserDefaults::standard().integer(fullAdsCountKey);
    Console::line(QStringLiteral("GetFullAdsCount%1").arg(count));
    return count;
}

void applyFullAdsPacing(const std::shared_ptr<ScreenController>& controller) {
    setFullAdsCount(-1);
    // Example: a stored 0 becomes 1, so no ad is shown; the next event makes it 2, which resets
    // the count to 0 and requests an ad.
    if (getFullAdsCount() >= 2) {
        setFullAdsCount(0);
        AdsMobFullAds::shared().showFullAds(controller, AdUnitIdentifier::interstitial);
    }
}

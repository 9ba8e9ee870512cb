/*
 * Serves the bundled test creatives as the default ad source. A load waits the configured delay on
 * the main queue, then answers with an error or the next creative of the format. The answer
 * checks, in this order, an empty ad unit, the network status service, and a random draw against
 * the fill rate, and then rotates through the format's catalogue. Interstitial and app-open ads
 * share the full-screen list but keep separate rotation positions.
 */
#include "platform/adsdk/BundledTestAdSource.h"

#include "platform/adsdk/AdError.h"
#include "platform/adsdk/AdSettings.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Services.h"
#include "platform/system/NetworkStatus.h"

#include <QFile>
#include <QRandomGenerator>

namespace {
struct BundledCreative {
    const char* file;
    const char* title;
};

// Banners are a small picture beside the title; full-screen ads (interstitial and app-open) a large one.
constexpr BundledCreative bannerCreatives[] = {
    {"banner-notebook.svg", "Inkwell Notes: plan your week on one page"},
    {"banner-headphones.svg", "Tunewave: podcasts for the way to work"},
    {"banner-herbs.svg", "Greenbox: fresh herbs at your door"},
};
constexpr BundledCreative fullScreenCreatives[] = {
    {"fullscreen-trail.svg", "Trailmark: weekend trips, planned in minutes"},
    {"fullscreen-coffee.svg", "Brewster Coffee: your first cup is on us"},
};

QUrl creativeUrl(const char* file) {
    return QUrl(QStringLiteral("qrc:/platform/ads/") + QLatin1String(file));
}

// What the network would answer now. The creatives of a format take turns across all loads of the run.
Result<AdCreative> answer(AdFormat format, const QString& adUnitID) {
    if (adUnitID.isEmpty())
        return adError(AdError::InvalidRequest);
    if (!Services::get<NetworkStatus>()->isConnected())
        return adError(AdError::NetworkError);
    const double fillRate = AdSettings::fillRate();
    // With a fill rate of 0.25, any draw of 0.25 or above (about three loads in four) gives no
    // fill; at 1.0 the draw is skipped entirely.
    if (fillRate < 1.0 && QRandomGenerator::global()->generateDouble() >= fillRate)
        return adError(AdError::NoFill);
    // One position for each AdFormat, indexed by the enum's underlying value (0 to 2), and shared
    // by every load in the process.
    static int nextCreative[3] = {0, 0, 0};
    const QList<AdCreative> creatives = BundledTestAdSource::catalogue(format);
    int& next = nextCreative[int(format)];
    // Each creative is tried at most once. With three banners and the position at 2, the order is
    // 2, 0, 1, and the position ends one past the creative returned.
    for (int tried = 0; tried < creatives.size(); ++tried) {
        AdCreative creative = creatives.at(next % creatives.size());
        next = (next + 1) % creatives.size();
        // A creative missing from the bundle is skipped, not shown as a broken ad.
        if (!QFile::exists(QLatin1Char(':') + creative.image.path()))
            continue;
        creative.adUnitID = adUnitID;
        return creative;
    }
    // Reached only when every creative of the format is missing from the resources.
    return adError(AdError::NoFill);
}
} // namespace

std::shared_ptr<AdSource> AdSource::makeReal() {
    return std::make_shared<BundledTestAdSource>();
}

QList<AdCreative> BundledTestAdSource::catalogue(AdFormat format) {
    QList<AdCreative> creatives;
    auto add = [&](const auto& bundled) {
        for (const BundledCreative& creative : bundled)
            creatives << AdCreative{
                creativeUrl(creative.file), QString::fromUtf8(creative.title), format, {}};
    };
    if (format == AdFormat::Banner)
        add(bannerCreatives);
    else
        add(fullScreenCreatives);
    return creatives;
}

void BundledTestAdSource::load(AdFormat format, const QString& adUnitID, const AdRequest&,
                               Completion completion) {
    const double seconds = std::chrono::duration<double>(AdSettings::loadDelay()).count();
    // The answer is worked out when the delay ends, so the network status and the fill rate are
    // read then, not when the request is made.
    DispatchQueue::main().asyncAfter(seconds, [format, adUnitID, completion = std::move(completion)] {
        completion(answer(format, adUnitID));
    });
}

#pragma once

#include "platform/adsdk/AdSource.h"

#include <QList>

// The ads a test device gets: creatives bundled with the app, each plainly marked as a test ad. A load
// takes the configured time, brings an ad at the configured fill rate, and fails when there is no network
// connection at the moment the answer would arrive.
class BundledTestAdSource final : public AdSource {
public:
    BundledTestAdSource() = default;

    void load(AdFormat format, const QString& adUnitID, const AdRequest& request,
              Completion completion) override;

    // The creatives served for a format, in the order they take turns.
    static QList<AdCreative> catalogue(AdFormat format);
};

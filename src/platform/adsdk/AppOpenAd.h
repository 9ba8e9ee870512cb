#pragma once

#include "platform/adsdk/AdRequest.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/system/InterfaceOrientation.h"

#include <functional>
#include <optional>

// A full-screen ad shown when the user comes back to the app.
class AppOpenAd final : public FullScreenAd {
public:
    // Exactly one of the two is given.
    using LoadCompletion = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<Error>)>;

    // Loads an app-open ad for the ad unit, laid out for the orientation; the completion runs on the main
    // thread, later.
    static void load(const QString& adUnitID, const AdRequest& request, InterfaceOrientation orientation,
                     LoadCompletion completion);

    InterfaceOrientation orientation() const { return m_orientation; }

private:
    AppOpenAd(AdCreative creative, InterfaceOrientation orientation)
        : FullScreenAd(std::move(creative)), m_orientation(orientation) {}

    InterfaceOrientation m_orientation;
};

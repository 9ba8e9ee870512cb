#pragma once

#include "platform/adsdk/FullScreenAd.h"
#include "platform/core/Error.h"

#include <QDateTime>
#include <QObject>
#include <memory>
#include <optional>

class AppOpenAd;
class ScreenController;

// The app-open loader: keeps one app-open ad at hand for the whole run, is the full-screen delegate of
// each, and loads a new one for the screen of the latest request whenever the shown one closes or fails.
class EngineOpenAds final : public QObject, public FullScreenContentDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EngineOpenAds)
public:
    static EngineOpenAds& shared();

    // Lets the held ad go at once and starts a load of the app-open unit of its own (loads are never
    // merged; the last to succeed is held).
    void loadAppOpenAd(const std::shared_ptr<ScreenController>& controller);
    void handleAppOpenLoad(const std::shared_ptr<AppOpenAd>& ad, const std::optional<Error>& error);

    void fullScreenAdFailedToPresent(FullScreenAd& ad, const Error& error) override;
    void fullScreenAdDismissed(FullScreenAd& ad) override;

    // The screen of the latest load request, for the reload after an ad closes or fails to show; a
    // placeholder screen until the first request.
    std::shared_ptr<ScreenController> requestController;

private:
    EngineOpenAds();
};

// The held app-open ad: set by a successful load, let go whenever a load starts (not when it is shown).
std::shared_ptr<AppOpenAd>& appOpenAd();
// When the held ad was loaded, on the app's clock: set by every successful load, never cleared.
std::optional<QDateTime>& appOpenLoadTime();

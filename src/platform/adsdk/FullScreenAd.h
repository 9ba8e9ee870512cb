#pragma once

#include "platform/adsdk/AdCreative.h"
#include "platform/core/Error.h"

#include <QPointer>
#include <memory>

class FullScreenAd;
class FullScreenAdViewController;
class ScreenController;

// What a full-screen ad tells about its presentation (main thread). Each answer is optional.
class FullScreenContentDelegate {
public:
    virtual ~FullScreenContentDelegate() = default;
    // The ad's screen is about to cover the app.
    virtual void fullScreenAdWillPresent(FullScreenAd&) {}
    // The ad could not be shown; nothing was put on screen.
    virtual void fullScreenAdFailedToPresent(FullScreenAd&, const Error&) {}
    // The user closed the ad and its screen has gone; the screen below has appeared again.
    virtual void fullScreenAdDismissed(FullScreenAd&) {}
};

// A loaded full-screen ad (interstitial or app-open): presented from a root screen, it covers the app with
// the advertising SDK's own screen until the user closes it. One full-screen ad is on screen at a time.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;

    const AdCreative& creative() const { return m_creative; }
    QString adUnitID() const { return m_creative.adUnitID; }

    // Held weakly; the delegate must be a QObject as well.
    template <typename T> void setFullScreenContentDelegate(T* delegate) {
        setFullScreenContentDelegate(delegate, delegate);
    }
    void setFullScreenContentDelegate(FullScreenContentDelegate* delegate, QObject* object);
    FullScreenContentDelegate* fullScreenContentDelegate() const {
        return m_delegateObject ? m_delegate : nullptr;
    }

    // Covers the app with this ad over `rootViewController`. It fails (the delegate hears why, at once)
    // when another full-screen ad is on screen, or when the root screen is missing, not in a window, or
    // already presents another screen.
    void present(const std::shared_ptr<ScreenController>& rootViewController);

    // The full-screen ad screen on show now, of any ad, or null.
    static FullScreenAdViewController* screenOnShow();

protected:
    explicit FullScreenAd(AdCreative creative) : m_creative(std::move(creative)) {}
    Q_DISABLE_COPY_MOVE(FullScreenAd)

private:
    void failToPresent(const Error& error);
    void dismissed();

    AdCreative m_creative;
    FullScreenContentDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
};

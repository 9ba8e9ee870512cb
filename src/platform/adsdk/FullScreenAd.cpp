/*
 * Presents loaded full-screen ads. present checks that no ad screen is showing and that the root
 * screen can host one; it then creates the ad's screen, tells the delegate it will present, and
 * presents it. A process-wide weak pointer records the latest ad screen, which counts as on show
 * only while it has a presenting screen. Delegate calls go through the weakly held QObject, so
 * they are skipped once that object is deleted.
 */
#include "platform/adsdk/FullScreenAd.h"

#include "platform/adsdk/AdError.h"
#include "platform/adsdk/FullScreenAdViewController.h"
#include "platform/ui/ScreenController.h"

namespace {
QPointer<FullScreenAdViewController>& adScreenOnShow() {
    static QPointer<FullScreenAdViewController> screen;
    return screen;
}
} // namespace

void FullScreenAd::setFullScreenContentDelegate(FullScreenContentDelegate* delegate, QObject* object) {
    m_delegate = delegate;
    m_delegateObject = object;
}

FullScreenAdViewController* FullScreenAd::screenOnShow() {
    FullScreenAdViewController* screen = adScreenOnShow();
    return screen && screen->presentingViewController() ? screen : nullptr;
}

void FullScreenAd::present(const std::shared_ptr<ScreenController>& rootViewController) {
    if (screenOnShow()) {
        failToPresent(adError(AdError::AdAlreadyOnScreen));
        return;
    }
    // A screen that is in no window (left behind by the navigation) would hold an ad nobody can close.
    if (!rootViewController || !rootViewController->window()) {
        failToPresent(adError(AdError::NoRootScreen));
        return;
    }
    ScreenController* host = rootViewController.get();
    // Climbs to the topmost parent. If that screen already presents another one, the ad fails
    // rather than stacking on top of it.
    while (host->parentController())
        host = host->parentController();
    if (host->presentedViewController()) {
        failToPresent(adError(AdError::NoRootScreen));
        return;
    }
    auto screen = ScreenController::create<FullScreenAdViewController>();
    screen->setCreative(m_creative);
    // The ad stays alive while it is on screen, whoever else lets go of it.
    screen->setDismissHandler([ad = shared_from_this()] { ad->dismissed(); });
    if (FullScreenContentDelegate* delegate = fullScreenContentDelegate())
        delegate->fullScreenAdWillPresent(*this);
    // Recorded so that later present calls, from this ad or any other, see the screen through
    // screenOnShow.
    adScreenOnShow() = screen.get();
    rootViewController->present(screen, true);
}

void FullScreenAd::failToPresent(const Error& error) {
    if (FullScreenContentDelegate* delegate = fullScreenContentDelegate())
        delegate->fullScreenAdFailedToPresent(*this, error);
}

void FullScreenAd::dismissed() {
    if (FullScreenContentDelegate* delegate = fullScreenContentDelegate())
        delegate->fullScreenAdDismissed(*this);
}

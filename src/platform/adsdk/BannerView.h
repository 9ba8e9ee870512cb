#pragma once

#include "platform/adsdk/AdCreative.h"
#include "platform/adsdk/AdRequest.h"
#include "platform/adsdk/AdSize.h"
#include "platform/core/Error.h"
#include "platform/ui/ScreenController.h"

#include <QPointer>
#include <QQuickItem>
#include <memory>
#include <optional>

class BannerView;

// The anchored adaptive banner size for a width, in the main screen's current orientation.
AdSize currentOrientationAnchoredAdaptiveBannerAdSize(double width);

// What a banner view tells about its loads.
class BannerViewDelegate {
public:
    virtual ~BannerViewDelegate() = default;
    // An ad has arrived and is on show in the banner view (main thread).
    virtual void bannerViewReceivedAd(BannerView& bannerView) = 0;
    // A load brought no ad; unless a delegate answers, nothing happens.
    virtual void bannerViewFailedToReceiveAd(BannerView&, const Error&) {}
};

// A banner ad: a view of the ad size, placed in a container by the app, that loads and shows one ad from
// the advertising SDK. It shows nothing until an ad has arrived.
class BannerView final : public QQuickItem {
    Q_OBJECT
public:
    // A banner view of this size at the origin. It is deleted from the event loop when the last owner
    // lets go, so an owner may drop it inside one of its own callbacks.
    static std::shared_ptr<BannerView> make(const AdSize& adSize);
    ~BannerView() override;

    AdSize adSize() const { return m_adSize; }
    QString adUnitID() const { return m_adUnitID; }
    void setAdUnitID(const QString& adUnitID) { m_adUnitID = adUnitID; }
    // Held weakly; the delegate must be a QObject as well.
    template <typename T> void setDelegate(T* delegate) { setDelegate(delegate, delegate); }
    void setDelegate(BannerViewDelegate* delegate, QObject* object);
    BannerViewDelegate* delegate() const { return m_delegateObject ? m_delegate : nullptr; }
    // The screen the banner shows on (held weakly).
    ScreenController* rootViewController() const { return m_rootViewController; }
    void setRootViewController(ScreenController* screen) { m_rootViewController = screen; }

    // Loads an ad; the delegate hears of it on the main thread. A later load supersedes an earlier one.
    void load(const AdRequest& request);
    // The ad on show, once one has arrived.
    const std::optional<AdCreative>& creative() const { return m_creative; }
    void removeFromSuperview() { setParentItem(nullptr); }

private:
    explicit BannerView(const AdSize& adSize);
    void show(const AdCreative& creative);

    AdSize m_adSize;
    QString m_adUnitID;
    BannerViewDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    QPointer<ScreenController> m_rootViewController;
    std::optional<AdCreative> m_creative;
    QQuickItem* m_content = nullptr; // the creative's scene; a child, deleted with this view
    int m_loads = 0;
};

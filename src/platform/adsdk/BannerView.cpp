/*
 * Each load goes through the shared MobileAds loader. An arriving creative is put into a QML
 * banner scene, which is created once as a child item and then given the creative's image and
 * title. Only the newest load's answer counts, and the delegate hears of success or failure only
 * while its QObject still exists. Views are created through make, whose deleter leaves the
 * deletion to the event loop.
 */
#include "platform/adsdk/BannerView.h"

#include "platform/ui/ItemProperty.h"

#include "platform/adsdk/MobileAds.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiLogging.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace {
const QUrl bannerScene(QStringLiteral("qrc:/qt/qml/Glyphora/Platform/Ads/BannerAd.qml"));
}

AdSize currentOrientationAnchoredAdaptiveBannerAdSize(double width) {
    return AdSize::anchoredAdaptiveBanner(width, MainScreen::orientation());
}

std::shared_ptr<BannerView> BannerView::make(const AdSize& adSize) {
    // deleteLater rather than delete, so releasing the last owner inside one of the view's own
    // callbacks does not destroy the item while its code is still running.
    return std::shared_ptr<BannerView>(new BannerView(adSize), [](BannerView* view) { view->deleteLater(); });
}

BannerView::BannerView(const AdSize& adSize) : m_adSize(adSize) {
    setSize(adSize.size);
    setClip(true);
}

BannerView::~BannerView() {
    delete m_content;
}

void BannerView::setDelegate(BannerViewDelegate* delegate, QObject* object) {
    m_delegate = delegate;
    m_delegateObject = object;
}

void BannerView::load(const AdRequest& request) {
    // Each load takes a number. An answer whose number is no longer the latest, such as load 1
    // arriving after load 2 has started, is dropped.
    const int load = ++m_loads;
    MobileAds::shared().loadAd(AdFormat::Banner, m_adUnitID, request,
                               [self = QPointer<BannerView>(this), load](Result<AdCreative> result) {
                                   // The QPointer becomes null if the view was deleted while the
                                   // load was pending.
                                   if (!self || load != self->m_loads)
                                       return;
                                   if (!result) {
                                       if (BannerViewDelegate* delegate = self->delegate())
                                           delegate->bannerViewFailedToReceiveAd(*self, result.error());
                                       return;
                                   }
                                   self->show(result.value());
                                   if (BannerViewDelegate* delegate = self->delegate())
                                       delegate->bannerViewReceivedAd(*self);
                               });
}

void BannerView::show(const AdCreative& creative) {
    m_creative = creative;
    if (!m_content) {
        QQmlComponent component(&UiContext::shared().qmlEngine(), bannerScene);
        QObject* made = component.isError() ? nullptr : component.create();
        m_content = qobject_cast<QQuickItem*>(made);
        // If the scene fails to load, or its root is not a QQuickItem, no content is made. The
        // creative is still recorded, and the next arrival tries to create the scene again.
        if (!m_content) {
            delete made;
            qCWarning(lcUi, "Banner scene failed to load: %s", qPrintable(component.errorString()));
            return;
        }
        // C++ ownership keeps the QML engine's garbage collector away from the item that the
        // destructor deletes.
        QQmlEngine::setObjectOwnership(m_content, QQmlEngine::CppOwnership);
        m_content->setParentItem(this);
    }
    m_content->setSize(size());
    setItemProperty(m_content, "creativeImage", creative.image);
    setItemProperty(m_content, "creativeTitle", creative.title);
}

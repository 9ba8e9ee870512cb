/*
 * Sets up the launch: it reports refused settings, starts the ad SDK, forces the light appearance
 * and fills the app-open exclusion list that later foreground offers pass to ShowEngineOpenAds.
 * current() reaches the delegate through Application and returns null when the delegate is of
 * another class.
 */
#include "app/AppDelegate.h"

#include "app/AppSettings.h"
#include "app/Utilities.h"
#include "platform/adsdk/FullScreenAdViewController.h"
#include "platform/adsdk/MobileAds.h"
#include "platform/runtime/Application.h"
#include "platform/store/PersistentContainer.h"

QStringList& openAdExcludeList() {
    static QStringList list;
    return list;
}

AppDelegate::AppDelegate(QObject* parent) : ApplicationDelegate(parent) {}

AppDelegate::~AppDelegate() = default;

AppDelegate* AppDelegate::current() {
    return qobject_cast<AppDelegate*>(Application::shared().delegate());
}

bool AppDelegate::didFinishLaunching(Application*) {
    AppSettings::reportRefusedSettings();
    MobileAds::shared().start([this](const QList<MobileAds::AdapterStatus>&) { onMobileAdsStarted(); });
    Utilities::forceLightAppearance();
    QStringList& excluded = openAdExcludeList();
    // The names go in at fixed positions 0 to 3, ahead of anything already there. The foreground
    // offer removes only index 4 once the list has five entries, so these four stay.
    excluded.insert(0, QStringLiteral("SplashVC"));
    excluded.insert(1, QStringLiteral("FullPagePromoInhouseVC"));
    excluded.insert(2, QString::fromLatin1(FullScreenAdViewController::staticMetaObject.className()));
    excluded.insert(3, QStringLiteral("FBAudienceNetwork"));
    return true;
}

void AppDelegate::onMobileAdsStarted() {
    // Runs on the SDK's queue: it touches only the SDK's request configuration.
    MobileAds::shared().setTestDeviceIdentifiers({AppSettings::testDeviceIdentifier()});
}

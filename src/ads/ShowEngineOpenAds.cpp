/*
 * Decides whether to present the held app-open ad over a given screen or to ask EngineOpenAds to
 * load one. showAppOpenAd records the ad unit and logs the exclusion list. It then presents a
 * fresh ad unless isControllerExcluded matches the screen. When no ad is held, or the held one has
 * reached maximumAdAgeHours, it starts a load instead. The singleton's contoller field is replaced
 * on each offer, and both the load and the present receive that field.
 */
#include "ads/ShowEngineOpenAds.h"

#include "ads/EngineOpenAds.h"
#include "platform/adsdk/AppOpenAd.h"
#include "platform/core/Clock.h"
#include "platform/core/Console.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/ScreenController.h"

namespace {
const QString loginStatusKey = QStringLiteral("LOGIN_STATUS");

// A list of texts as it prints itself in a console line: ["a", "b"].
QString printedForm(const QStringList& list) {
    QStringList quoted;
    for (QString entry : list) {
        entry.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('"'), QLatin1String("\\\""));
        quoted << QLatin1Char('"') + entry + QLatin1Char('"');
    }
    return QLatin1Char('[') + quoted.join(QLatin1String(", ")) + QLatin1Char(']');
}
} // namespace

QString& appOpenAdUnitID() {
    static QString adUnitID;
    return adUnitID;
}

ShowEngineOpenAds::ShowEngineOpenAds() : contoller(ScreenController::create<ScreenController>()) {}

ShowEngineOpenAds& ShowEngineOpenAds::shared() {
    static ShowEngineOpenAds* instance = new ShowEngineOpenAds; // kept for the whole run
    return *instance;
}

void ShowEngineOpenAds::showAppOpenAd(const std::shared_ptr<ScreenController>& controller,
                                      const QString& adUnitID, const QStringList& exculdeStringArray) {
    // The unit is stored before the emptiness check, so an empty unit still replaces the stored
    // one.
    appOpenAdUnitID() = adUnitID;
    if (adUnitID.isEmpty())
        return;
    contoller = controller;
    Console::line(QStringLiteral("exculdeStringArray") + printedForm(exculdeStringArray) + QLatin1Char(' ') +
                  controller->className() + QLatin1Char(' ') + controller->description());
    if (!appOpenAd()) {
        EngineOpenAds::shared().loadAppOpenAd(contoller);
        return;
    }
    // A held ad with no recorded load time counts as loaded now, which gives an age of 0, so it is
    // treated as fresh.
    const QDateTime loadedAt = appOpenLoadTime().value_or(Clock::now());
    // For an ad loaded five hours ago, age is 18000 seconds and hours is 5.0, which is not below
    // 4.0, so the code falls through to a new load.
    const double age = double(loadedAt.msecsTo(Clock::now())) / 1000.0;
    const double hours = age / 3600.0;
    if (hours < maximumAdAgeHours) {
        // An excluded screen gets neither the ad nor a new load.
        if (isControllerExcluded(exculdeStringArray, *controller))
            return;
        // The ad is read again, so present runs only while one is still held.
        if (const std::shared_ptr<AppOpenAd> ad = appOpenAd())
            ad->present(contoller);
        Console::line(QStringLiteral("Ad ready"));
        return;
    }
    EngineOpenAds::shared().loadAppOpenAd(contoller);
}

bool ShowEngineOpenAds::isControllerExcluded(const QStringList& list,
                                             const ScreenController& controller) const {
    if (list.isEmpty())
        return false;
    const QString className = controller.className();
    for (const QString& entry : list) {
        Console::line(QStringLiteral("controlleritemCheck") + entry + QLatin1Char(' ') + className);
        // The entry is searched for the class name, not the other way round.
        if (entry.contains(className))
            return true;
        // This check sits inside the loop, so it decides as soon as the first entry fails to
        // contain the class name.
        if (UserDefaults::standard().boolean(loginStatusKey))
            return true;
    }
    return false;
}

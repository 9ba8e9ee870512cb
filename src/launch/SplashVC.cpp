/*
 * Counts down the splash screen once per tick on a repeating timer. When the count runs out, it
 * pushes the launch-ad screen and asks AdsMobFullAds for the interstitial, passing the splash
 * screen.
 */
#include "launch/SplashVC.h"

#include "ads/AdUnitIdentifiers.h"
#include "ads/AdsMobFullAds.h"
#include "launch/Countdown.h"
#include "launch/LaunchScenes.h"
#include "platform/core/Console.h"
#include "platform/ui/NavigationController.h"

SplashVC::~SplashVC() {
    if (m_splashTimer)
        m_splashTimer->invalidate();
}

void SplashVC::viewDidLoad() {
    m_splashCounter = countdownStart;
    m_splashTimer = Timer::scheduledTimer(tickInterval, this, "updateTimer", true);
}

void SplashVC::updateTimer() {
    // The count is logged before the tick lowers it, so the lines read 3, 2, 1, 0 with the
    // defaults of Countdown.
    Console::line(QString::number(m_splashCounter));
    if (countdownRanOut(m_splashCounter, m_splashTimer))
        moveToNextScreen();
}

void SplashVC::moveToNextScreen() {
    // The ad request gets the splash screen itself, taken before the push, not the new top screen.
    const std::shared_ptr<ScreenController> self = sharedFromThis();
    if (std::shared_ptr<ScreenController> next =
            instantiateMainScene(QStringLiteral("BlankViewController"), "BlankViewController")) {
        if (NavigationController* navigation = navigationController())
            navigation->pushViewController(next, true);
    }
    // The interstitial is requested even when no next screen was made or pushed.
    AdsMobFullAds::shared().showFullAds(self, AdUnitIdentifier::interstitial);
}

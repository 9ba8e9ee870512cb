/*
 * Runs the launch-ad screen. On load it hides the close button, starts a one-second countdown and
 * a network monitor, then either asks HandleLaunchPrompt for the launch interstitial or goes home
 * at once. Each appearance makes the screen the full-ad close listener, so an ad close reaches
 * onFullAdsClose, which goes home only while a launch screen is on top. The countdown only reveals
 * the close button, and pressing it goes home.
 */
#include "launch/BlankViewController.h"

#include "ads/HandleLaunchPrompt.h"
#include "launch/Countdown.h"
#include "launch/LaunchScenes.h"
#include "launch/SplashVC.h"
#include "launch/TopViewController.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/system/Reachability.h"
#include "platform/ui/NavigationController.h"

BlankViewController::BlankViewController() = default;

BlankViewController::~BlankViewController() {
    // The timer is held through QPointer, so one already gone is skipped. Invalidating it keeps
    // updateTimer from firing on a destroyed screen.
    if (m_fullAdTimer)
        m_fullAdTimer->invalidate();
}

void BlankViewController::connectOutlets() {
    m_crossButton = outlet("crossButton");
}

void BlankViewController::viewDidLoad() {
    if (m_crossButton)
        m_crossButton->setVisible(false);
    // Each load restarts at 3: ticks one to three count down 3 to 0, and the fourth reveals the
    // button.
    m_fullAdcounter = closeButtonCountdown;
    m_fullAdTimer = Timer::scheduledTimer(tickInterval, this, "updateTimer", true);
    setupReachability();
    // Without a monitor nothing tells whether the device is online: the launch goes on as without a network.
    const bool online = m_reachability && m_reachability->connection() != NetworkConnection::None;
    if (online)
        HandleLaunchPrompt::create()->showFullAdsOnLaunch(sharedFromThis());
    else
        goToHome();
}

void BlankViewController::viewWillAppear(bool) {
    FullAdsCloseListener::shared().fulladsdelegates =
        std::static_pointer_cast<BlankViewController>(sharedFromThis());
}

void BlankViewController::updateTimer() {
    if (countdownRanOut(m_fullAdcounter, m_fullAdTimer) && m_crossButton)
        m_crossButton->setVisible(true);
}

void BlankViewController::setupReachability() {
    Result<std::unique_ptr<Reachability>> made =
        Reachability::make(QualityOfService::Default, &DispatchQueue::main());
    if (!made) {
        // Clearing the monitor on failure makes viewDidLoad treat the start as offline.
        m_reachability.reset();
        Console::line(QStringLiteral("Unable to create Reachability: ") +
                      made.error().localizedDescription());
        return;
    }
    m_reachability = std::move(made.value());
    connect(m_reachability.get(), &Reachability::reachabilityChanged, this,
            &BlankViewController::reachabilityChanged);
    if (m_reachability->startNotifier())
        Console::line(QStringLiteral("Unable to start notifier"));
}

void BlankViewController::reachabilityChanged(Reachability* monitor) {
    Console::line(monitor->connection() == NetworkConnection::None ? QStringLiteral("Network not available")
                                                                   : QStringLiteral("Network available"));
}

void BlankViewController::crosbuttonAction(QObject*) {
    goToHome();
}

void BlankViewController::goToHome() {
    std::shared_ptr<ScreenController> home =
        instantiateMainScene(QStringLiteral("ViewController"), "ViewController");
    if (!home)
        return;
    // Without a navigation controller the new home screen is made and then dropped.
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(home, true);
}

void BlankViewController::onFullAdsClose(const std::shared_ptr<ScreenController>&) {
    closeLaunchIfOnTop();
}

void BlankViewController::closeLaunchIfOnTop() {
    // Because of this check, an ad close that arrives after the user has left the launch screens
    // pushes no further home screen.
    ScreenController* top = topViewController();
    if (!top)
        return;
    Console::line(QStringLiteral("The current top view controller is: ") + top->description());
    if (!qobject_cast<SplashVC*>(top) && !qobject_cast<BlankViewController*>(top))
        return;
    goToHome();
    if (m_crossButton)
        m_crossButton->setVisible(false);
}

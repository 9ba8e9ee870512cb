#pragma once

#include "ads/FullAdsCloseListener.h"
#include "platform/core/Timer.h"
#include "platform/ui/ScreenController.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Reachability;

// The launch-ad screen: waits for the launch interstitial, then leads to the home screen. Without a network
// connection it goes home at once; its close button shows after four seconds and goes home too.
class BlankViewController final : public ScreenController, public FullAdsCloseListenerProtocol {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the storyboard")
public:
    static constexpr qint64 closeButtonCountdown = 3;
    static constexpr double tickInterval = 1.0;

    ~BlankViewController() override;

    // The close button (held weakly, connected from the scene).
    QQuickItem* crossButton() const { return m_crossButton; }
    qint64 fullAdcounter() const { return m_fullAdcounter; }
    Timer* fullAdTimer() const { return m_fullAdTimer; }
    Reachability* reachability() const { return m_reachability.get(); }

    void viewDidLoad() override;
    // Every appearance registers this screen as the listener of full-screen ad closes.
    void viewWillAppear(bool animated) override;

    // One tick of the close button's countdown; the fourth shows the button.
    Q_INVOKABLE void updateTimer();
    // Makes the screen's own network monitor, reporting on the main queue, and starts it.
    void setupReachability();
    Q_INVOKABLE void crosbuttonAction(QObject* sender);
    // Pushes a new home screen.
    void goToHome();

    void onFullAdsClose(const std::shared_ptr<ScreenController>& controller) override;
    // Goes home when the splash or the launch-ad screen is on top.
    void closeLaunchIfOnTop();

protected:
    void connectOutlets() override;

private:
    friend class ScreenController; // made through ScreenController::create
    BlankViewController();
    void reachabilityChanged(Reachability* monitor);

    QPointer<Timer> m_fullAdTimer;
    qint64 m_fullAdcounter = closeButtonCountdown;
    std::unique_ptr<Reachability> m_reachability;
    QPointer<QQuickItem> m_crossButton;
};

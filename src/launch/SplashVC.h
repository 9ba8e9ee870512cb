#pragma once

#include "platform/core/Timer.h"
#include "platform/ui/ScreenController.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The first screen of every launch: counts down from 6 once a second, then pushes the launch-ad screen and
// asks for an interstitial over itself. Its look is all in its scene.
class SplashVC final : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the storyboard")
public:
    static constexpr qint64 countdownStart = 6;
    static constexpr double tickInterval = 1.0;

    ~SplashVC() override;

    qint64 splashCounter() const { return m_splashCounter; }
    Timer* splashTimer() const { return m_splashTimer; }

    void viewDidLoad() override;
    // One tick of the countdown: writes the count, and moves on when it finds the count at 0.
    Q_INVOKABLE void updateTimer();
    // Pushes the launch-ad screen, then asks for an interstitial over this screen.
    void moveToNextScreen();

private:
    friend class ScreenController; // made through ScreenController::create
    SplashVC() = default;

    qint64 m_splashCounter = countdownStart;
    QPointer<Timer> m_splashTimer;
};

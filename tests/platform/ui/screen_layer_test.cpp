/*
 * Exercises the screen layer: navigation pushes and pops, full-screen presentations, alerts, the
 * main and global dispatch queues, timers and a frozen clock. RecordingScreen writes each
 * lifecycle hook as "name.hook" into a shared list. ShownStack builds a shown window whose root is
 * a navigation stack holding one "root" screen, drains the main queue and clears the log, so each
 * test sees only its own hooks. The tests compare logs with exact sequences: load and will-hooks
 * happen inside the push, pop or present call, and did-hooks come once the transition finishes.
 * Timer tests run the event loop for set times or move a frozen clock.
 */
#include "TestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Timer.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

#include <QQuickItem>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A screen that writes down every hook it gets.
class RecordingScreen : public ScreenController {
    Q_OBJECT
public:
    // The log is not owned and must outlive the screen; every screen of a test shares one list.
    RecordingScreen(QString name, QStringList* log) : m_name(std::move(name)), m_log(log) {}
    friend class ScreenController;
    void viewDidLoad() override { *m_log << m_name + ".load"; }
    void viewWillAppear(bool) override { *m_log << m_name + ".willAppear"; }
    void viewDidAppear(bool) override { *m_log << m_name + ".didAppear"; }
    void viewWillDisappear(bool) override { *m_log << m_name + ".willDisappear"; }
    void viewDidDisappear(bool) override { *m_log << m_name + ".didDisappear"; }

private:
    QString m_name;
    QStringList* m_log;
};

// A target for a target-action timer.
class Ticker : public QObject {
    Q_OBJECT
public:
    int ticks = 0;
    QObject* lastTimer = nullptr;
    int tocks = 0;
    // Q_INVOKABLE lets the timer call these by name, as "tick" and "tock". tick receives the
    // firing timer, tock receives nothing.
    Q_INVOKABLE void tick(QObject* timer) {
        ++ticks;
        lastTimer = timer;
    }
    Q_INVOKABLE void tock() { ++tocks; }
};

// A screen that pushes another from its own load, as a launch screen that moves on at once does.
class PushingScreen final : public RecordingScreen {
    Q_OBJECT
public:
    PushingScreen(QString name, QStringList* log, std::shared_ptr<ScreenController> next)
        : RecordingScreen(std::move(name), log), m_next(std::move(next)) {}
    friend class ScreenController;
    // The push happens while the outer push is still loading this screen, and the expected hook
    // order for that case is spelled out in the last navigation test.
    void viewDidLoad() override {
        RecordingScreen::viewDidLoad();
        navigationController()->pushViewController(m_next, true);
    }

private:
    std::shared_ptr<ScreenController> m_next;
};

std::shared_ptr<RecordingScreen> screen(const QString& name, QStringList* log) {
    return ScreenController::create<RecordingScreen>(name, log);
}

struct ShownStack {
    QStringList log;
    std::unique_ptr<Window> window = std::make_unique<Window>();
    std::shared_ptr<NavigationController> navigation = ScreenController::create<NavigationController>();

    // The stack is filled before it becomes the root. Draining lets root's load and appearance
    // hooks run before the log is cleared, so they never appear in a test's expectations.
    ShownStack() {
        navigation->setViewControllers({screen("root", &log)});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        drainMainQueue();
        log.clear();
    }
};

} // namespace

TEST(ScreenLayer, PushAndPopCallHooksInOrder) {
    // Both modes are expected to log the same hooks in the same order; animated only delays the
    // did-hooks.
    for (const bool animated : {false, true}) {
        ShownStack stack;
        auto text = screen("text", &stack.log);
        stack.navigation->pushViewController(text, animated);
        // Only the load and the two will-hooks happen inside the push call; the did-hooks wait for
        // the transition.
        EXPECT_EQ(stack.log, QStringList({"text.load", "root.willDisappear", "text.willAppear"}));
        ASSERT_TRUE(waitUntil([&] { return stack.log.size() == 5; }));
        EXPECT_EQ(stack.log.mid(3), QStringList({"root.didDisappear", "text.didAppear"}));
        EXPECT_EQ(stack.navigation->topViewController(), text.get());
        EXPECT_EQ(text->navigationController(), stack.navigation.get());

        stack.log.clear();
        // Pop returns the popped screen and detaches it from the stack.
        EXPECT_EQ(stack.navigation->popViewController(animated), text);
        EXPECT_EQ(stack.log, QStringList({"text.willDisappear", "root.willAppear"}));
        ASSERT_TRUE(waitUntil([&] { return stack.log.size() == 4; }));
        EXPECT_EQ(stack.log.mid(2), QStringList({"text.didDisappear", "root.didAppear"}));
        EXPECT_EQ(text->navigationController(), nullptr);
        // With only root left, pop refuses and returns null.
        EXPECT_EQ(stack.navigation->popViewController(false), nullptr) << "the root is never popped";
    }
}

TEST(ScreenLayer, ClosingAFullScreenPresentationMakesTheScreenBelowAppearAgain) {
    ShownStack stack;
    auto text = screen("text", &stack.log);
    stack.navigation->pushViewController(text, false);
    // Draining lets the push's did-hooks land before the log is cleared.
    drainMainQueue();
    stack.log.clear();

    auto ad = screen("ad", &stack.log);
    bool presented = false;
    // Presented from a pushed screen, but the navigation stack is expected to do the presenting.
    // The completion runs after ad.didAppear and text.didDisappear, five entries in all.
    text->present(ad, true, [&] { presented = true; });
    ASSERT_TRUE(waitUntil([&] { return presented; }));
    EXPECT_EQ(stack.log, QStringList({"ad.load", "text.willDisappear", "ad.willAppear", "ad.didAppear",
                                      "text.didDisappear"}));
    EXPECT_EQ(stack.navigation->presentedViewController(), ad.get())
        << "the stack presents on the screen's behalf";
    EXPECT_EQ(stack.navigation->visibleViewController(), ad.get());
    EXPECT_EQ(ad->presentingViewController(), stack.navigation.get());

    stack.log.clear();
    bool dismissed = false;
    // Dismissing reverses the hooks, so the text screen appears again.
    ad->dismiss(false, [&] { dismissed = true; });
    ASSERT_TRUE(waitUntil([&] { return dismissed; }));
    EXPECT_EQ(stack.log,
              QStringList({"ad.willDisappear", "text.willAppear", "ad.didDisappear", "text.didAppear"}));
    EXPECT_EQ(stack.navigation->presentedViewController(), nullptr);
}

TEST(ScreenLayer, AnAlertLeavesTheScreenBelowOnScreenAndRunsTheTappedHandlerAfterClosing) {
    ShownStack stack;
    QStringList handled;
    auto alert = AlertController::make("Delete File", "Are you sure you want to delete this file?");
    alert->addAction({"Cancel", AlertAction::Style::Cancel, {}});
    // The handler checks that the alert is already dismissed when it runs, so handlers run after
    // closing.
    alert->addAction({"Delete", AlertAction::Style::Destructive, [&](const AlertAction& action) {
                          handled << action.title;
                          EXPECT_EQ(stack.navigation->presentedViewController(), nullptr);
                      }});
    stack.navigation->topViewController()->present(alert, true);
    ASSERT_TRUE(waitUntil([&] { return alert->isAppeared(); }));
    // An alert is not full-screen, so no hooks run on the screen below.
    EXPECT_TRUE(stack.log.isEmpty()) << "an alert is not full-screen: " << stack.log.join(", ").toStdString();
    EXPECT_EQ(alert->className(), "AlertController");
    ASSERT_EQ(alert->actions().size(), 2);
    // actionList exposes each action as a map whose style is a lowercase string.
    EXPECT_EQ(alert->actionList().at(1).toMap().value("style"), "destructive");

    EXPECT_TRUE(alert->tapAction(QStringLiteral("Delete")));
    // The tap by index while the alert is closing is ignored, and only one "Delete" is handled.
    alert->tapAction(0); // a second tap while it closes does nothing
    ASSERT_TRUE(waitUntil([&] { return !handled.isEmpty(); }));
    runFor(50);
    EXPECT_EQ(handled, QStringList({"Delete"}));
}

// The synchronous "current" runs first, then queued blocks in FIFO order. The block queued from
// inside "first" lands behind "second", and the 50 ms delayed block comes last.
TEST(ScreenLayer, QueuedWorkRunsInOrderAfterTheCurrentWork) {
    QStringList order;
    DispatchQueue::main().async([&] {
        order << "first";
        DispatchQueue::main().async([&] { order << "queued from first"; });
    });
    DispatchQueue::main().async([&] { order << "second"; });
    DispatchQueue::main().asyncAfter(0.05, [&] { order << "delayed"; });
    order << "current";
    ASSERT_TRUE(waitUntil([&] { return order.size() == 5; }));
    EXPECT_EQ(order, QStringList({"current", "first", "second", "queued from first", "delayed"}));

    std::atomic_bool ranInBackground = false;
    // Work on the global queue runs off the application thread. The flag is atomic because another
    // thread writes it.
    DispatchQueue::global().async([&] { ranInBackground = QThread::currentThread() != qApp->thread(); });
    EXPECT_TRUE(waitUntil([&] { return ranInBackground.load(); }));
}

TEST(ScreenLayer, TimersRepeatUntilInvalidatedAndOneShotsFireOnce) {
    int ticks = 0;
    // Without invalidating itself on the third tick, a 10 ms repeating timer would fire about 15
    // times in 150 ms.
    QPointer<Timer> repeating = Timer::scheduledTimer(0.01, true, [&](Timer* timer) {
        if (++ticks == 3)
            timer->invalidate();
    });
    int shots = 0;
    QPointer<Timer> oneShot = Timer::scheduledTimer(0.01, false, [&](Timer*) { ++shots; });
    runFor(150);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(shots, 1);
    // QPointer turns null once the object is deleted, so both invalidated and fired one-shot
    // timers are expected to delete themselves.
    EXPECT_TRUE(repeating.isNull()) << "an invalidated timer goes away";
    EXPECT_TRUE(oneShot.isNull());
}

TEST(ScreenLayer, TargetActionTimerCallsTheSelectorWithTheTimer) {
    Ticker ticker;
    // Target-action form: the method is named by string, and the timer passes itself as the
    // argument.
    QPointer<Timer> timer = Timer::scheduledTimer(0.01, &ticker, "tick", true);
    ASSERT_TRUE(waitUntil([&] { return ticker.ticks == 2; }));
    EXPECT_EQ(ticker.lastTimer, timer.data());
    timer->invalidate();
    runFor(50);
    EXPECT_EQ(ticker.ticks, 2);

    Timer::scheduledTimer(0.01, &ticker, "tock", false); // a selector that takes no timer
    EXPECT_TRUE(waitUntil([&] { return ticker.tocks == 1; }));
}

// Once frozen, timers fire only when the clock is advanced. Over 4 s they fire in time order
// within one advance: ticks at 1000, 2000, 3000 and 4000, the shot at 2500, and the timer the shot
// makes, due 1 s later, at 3500.
TEST(ScreenLayer, MovingTheFrozenClockFiresTimersEachAtItsOwnMoment) {
    Clock::freeze(Clock::now());
    const qint64 start = Clock::uptimeMs();
    QStringList fired;
    auto at = [&](const char* what) {
        fired << QStringLiteral("%1 %2").arg(what).arg(Clock::uptimeMs() - start);
    };
    QPointer<Timer> ticking = Timer::scheduledTimer(1.0, true, [&](Timer*) { at("tick"); });
    Timer::scheduledTimer(2.5, false, [&](Timer*) {
        at("shot");
        Timer::scheduledTimer(1.0, false, [&](Timer*) { at("made by the shot"); });
    });
    // 1.1 s of real time is longer than the tick interval, yet nothing may fire.
    runFor(1100);
    EXPECT_TRUE(fired.isEmpty()) << "a frozen clock fires nothing by itself";

    Clock::advance(std::chrono::milliseconds(4000));
    EXPECT_EQ(fired, QStringList({"tick 1000", "tick 2000", "shot 2500", "tick 3000", "made by the shot 3500",
                                  "tick 4000"}));
    ticking->invalidate();
    // The repeating timer is invalidated and the real clock restored, so neither leaks into other
    // tests.
    Clock::reset();
}

TEST(ScreenLayer, APushFromAPushedScreensLoadFollowsThatPush) {
    ShownStack stack;
    auto next = screen("next", &stack.log);
    auto pushing = ScreenController::create<PushingScreen>("pushing", &stack.log, next);
    stack.navigation->pushViewController(pushing, true);
    // The inner push is already part of the stack when the outer push returns.
    EXPECT_EQ(stack.navigation->viewControllers(),
              QList<std::shared_ptr<ScreenController>>(
                  {stack.navigation->viewControllers().first(), pushing, next}));
    ASSERT_TRUE(waitUntil([&] { return next->isAppeared(); }));
    drainMainQueue();
    // The inner push interleaves: pushing's will-hooks run, then next loads and takes over, and
    // root and pushing both get didDisappear before next appears.
    EXPECT_EQ(stack.log, QStringList({"pushing.load", "root.willDisappear", "pushing.willAppear", "next.load",
                                      "pushing.willDisappear", "next.willAppear", "root.didDisappear",
                                      "pushing.didDisappear", "next.didAppear"}));
    EXPECT_FALSE(pushing->view()->isVisible());
    EXPECT_TRUE(next->view()->isVisible());
}

TEST(ScreenLayer, ScreensDescribeThemselvesByPlainClassName) {
    QStringList log;
    auto recording = screen("x", &log);
    // The name is expected without namespace or decoration. The description is expected to start
    // with it followed by a hexadecimal address.
    EXPECT_EQ(recording->className(), "RecordingScreen");
    EXPECT_TRUE(recording->description().startsWith("<RecordingScreen: 0x"));
}

#include "screen_layer_test.moc"

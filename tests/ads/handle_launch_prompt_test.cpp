/*
 * Tests HandleLaunchPrompt. showFullAdsOnLaunch writes its lines, hops across queues, and then
 * arms a two-second timer that asks the interstitial presenter for an ad. While no ad is ready it
 * arms again, and the chain ends once an ad is shown. Further tests show that the prompt is kept
 * alive only through FullAdsListener's holder, and that onFullAdClosed passes the closed screen on
 * through both close holders. The clock is frozen, so timers fire only when a test moves it.
 */
#include "AdsFixture.h"

#include "ads/AppFullAdsCloseListner.h"
#include "ads/FullAdsCloseListener.h"
#include "ads/HandleLaunchPrompt.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"

using namespace std::chrono_literals;

namespace {
// Remembers the screens of the close reports that reach it.
class RecordingCloseListener final : public FullAdsCloseListenerProtocol {
public:
    // Keeps every screen reported to it, in order.
    void onFullAdsClose(const std::shared_ptr<ScreenController>& controller) override {
        closed << controller;
    }
    QList<std::shared_ptr<ScreenController>> closed;
};
} // namespace

// The prompt over a plain screen, on a clock that moves only when the test moves it.
class HandleLaunchPromptTest : public AdsTest {
protected:
    // With the clock frozen, a timer fires only when pass() moves time past its deadline.
    HandleLaunchPromptTest() { Clock::freeze(Clock::now()); }
    ~HandleLaunchPromptTest() override {
        // Emptying the three holders means no chain that is still running can reach a prompt or a
        // listener from this test.
        FullAdsListener::shared().fulladsdelegates.reset();
        FullAdsCloseListener::shared().fulladsdelegates.reset();
        AppFullAdsCloseListner::shared().fulladsclosedelegates.reset();
        // Chains under way (some may still be hopping between queues) end: nobody listens any more.
        for (int round = 0; round < 3; ++round) {
            runFor(30);
            Clock::advance(10s);
            drainMainQueue();
        }
        Clock::reset();
    }
    // Moving the clock fires any timers that are due, and draining runs the work they queued on
    // the main queue.
    void pass(std::chrono::milliseconds time) {
        Clock::advance(time);
        drainMainQueue();
    }
    int interstitialLoads() const { return source->loadCount(AdFormat::Interstitial); }
};

TEST_F(HandleLaunchPromptTest, AsksTwoSecondsAfterEachAttemptAndRetriesWhileNoAdIsReady) {
    const int timersBefore = Timer::scheduledCount();
    HandleLaunchPrompt::create()->showFullAdsOnLaunch(home);
    EXPECT_EQ(console.lines(), QStringList({"ShoWFullads onlaunch", "loadFullAdsOnLaunch"}));
    // The call returns before any timer exists, and the timer appears only once the queued hops
    // have run.
    EXPECT_EQ(Timer::scheduledCount(), timersBefore) << "the timer is armed only after the queue hops";
    ASSERT_TRUE(waitUntil([&] { return Timer::scheduledCount() == timersBefore + 1; }));

    // The request fires exactly at 2000 ms: nothing at 1999 ms, and the first load one millisecond
    // later.
    pass(1999ms);
    EXPECT_EQ(interstitialLoads(), 0);
    pass(1ms);
    ASSERT_EQ(interstitialLoads(), 1) << "no ad held: the request starts a load and reports \"Ad not Ready\"";
    EXPECT_EQ(AdsMobFullAds::shared().contoller, home);
    // Each retry waits until the timer is armed again, and then two seconds produce exactly one
    // more load.
    for (int retry = 2; retry <= 4; ++retry) {
        ASSERT_TRUE(waitUntil([&] { return Timer::scheduledCount() == timersBefore + 1; }));
        pass(2s);
        EXPECT_EQ(interstitialLoads(), retry) << "one chain, one request every two seconds";
    }
    EXPECT_EQ(console.lines().count("loadFullAdsOnLaunch"), 5);

    // An ad becomes ready: the next request shows it and the chain ends there.
    ASSERT_TRUE(waitUntil([&] { return Timer::scheduledCount() == timersBefore + 1; }));
    // Filling only the newest pending load makes an ad ready just before the next request.
    source->fill(source->pendingCount() - 1);
    drainMainQueue();
    pass(2s);
    EXPECT_NE(FullScreenAd::screenOnShow(), nullptr);
    EXPECT_EQ(console.lines().count("Show Full Adsqqqq"), 1);
    // Ten more seconds bring no second presentation, and the timer count is back to its starting
    // value, so nothing is left armed.
    pass(10s);
    EXPECT_EQ(console.lines().count("Present"), 1);
    EXPECT_EQ(Timer::scheduledCount(), timersBefore);
}

// The prompt outlives its creating scope only while FullAdsListener's holder points at it.
// Replacing the holder frees it, yet the armed timer still fires and reports to the new listener.
TEST_F(HandleLaunchPromptTest, OnlyTheListenerHolderKeepsThePromptAliveNotItsChains) {
    const int timersBefore = Timer::scheduledCount();
    std::weak_ptr<HandleLaunchPrompt> alive;
    {
        auto prompt = HandleLaunchPrompt::create();
        alive = prompt;
        prompt->showFullAdsOnLaunch(home);
    }
    ASSERT_TRUE(waitUntil([&] { return Timer::scheduledCount() == timersBefore + 1; }));
    ASSERT_FALSE(alive.expired());
    EXPECT_EQ(FullAdsListener::shared().fulladsdelegates, alive.lock());
    FullAdsListener::shared().fulladsdelegates = listener;
    EXPECT_TRUE(alive.expired()) << "the armed chain holds its screen, not the prompt";
    pass(2s);
    EXPECT_EQ(listener->events, QStringList({"onFullAdsFailed Ad not Ready"})) << "the chain still ran";
}

TEST_F(HandleLaunchPromptTest, PassesAClosedAdOnThroughBothCloseHolders) {
    auto prompt = HandleLaunchPrompt::create();
    const auto other = pushScreen();
    // The prompt writes its two lines and registers itself in AppFullAdsCloseListner's holder.
    // FullAdsCloseListener's holder is empty, so the report goes no further.
    prompt->onFullAdClosed(other);
    EXPECT_EQ(console.lines(),
              QStringList({"Full AdsClosedhhhh", "Full Ads Closedrrrryyyyyy" + other->description()}))
        << "with no close listener the chain stops there";
    EXPECT_EQ(AppFullAdsCloseListner::shared().fulladsclosedelegates, prompt);

    auto closeListener = std::make_shared<RecordingCloseListener>();
    // Once a close listener is held, the next close report reaches it.
    FullAdsCloseListener::shared().fulladsdelegates = closeListener;
    prompt->onFullAdClosed(home);
    EXPECT_EQ(closeListener->closed, QList<std::shared_ptr<ScreenController>>({home}))
        << "the screen of the report, passed on unchanged";
}

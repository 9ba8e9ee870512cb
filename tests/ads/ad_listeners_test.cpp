/*
 * Checks that each of the three ad listener holders keeps a strong reference to the listener
 * registered last, releases the one it replaces, and delivers events to whatever it holds. A
 * single counting listener implements all three protocols. A Route pairs a holder's slot with a
 * call of that holder's event, so one template runs the same sequence against each holder.
 */
#include "ads/AppFullAdsCloseListner.h"
#include "ads/FullAdsCloseListener.h"
#include "ads/FullAdsListener.h"
#include "platform/ui/ScreenController.h"
#include "platform/ui/Storyboard.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// One listener of all three kinds that counts what reaches it.
class CountingListener final : public FullAdsListenerProtocol,
                               public FullAdsCloseListenerProtocol,
                               public AppFullAdsCloseProtocol {
public:
    // Every callback only counts, so heard equals the number of events of any kind that were
    // delivered.
    void onFullAdsLoad() override { ++heard; }
    void onFullAdsFailed(const QString&, const std::shared_ptr<ScreenController>&) override { ++heard; }
    void onFullAdClosed(const std::shared_ptr<ScreenController>&) override { ++heard; }
    void onFullAdsClose(const std::shared_ptr<ScreenController>&) override { ++heard; }
    void onAppFullAdsClose(const std::shared_ptr<ScreenController>&) override { ++heard; }
    int heard = 0;
};

// Each holder as a slot and a firing of its event, so one test covers all three.
template <typename Protocol> struct Route {
    // This is a reference to the singleton's own member, so assigning through it registers with
    // the real holder.
    std::shared_ptr<Protocol>& slot;
    // Captureless lambdas convert to this function pointer, which is how each test block supplies
    // its event.
    void (*fire)(Protocol&, const std::shared_ptr<ScreenController>&);
};

template <typename Protocol> void checkReplacement(Route<Protocol> route) {
    const auto screen = ScreenController::create<ScreenController>();
    // The holder is expected to be empty on entry, and nothing here empties it afterwards; the
    // second listener stays registered.
    EXPECT_FALSE(route.slot) << "a holder starts empty";

    auto first = std::make_shared<CountingListener>();
    std::weak_ptr<CountingListener> firstAlive = first;
    route.slot = first;
    // Dropping the test's own reference leaves the holder as the only owner, so an unexpired weak
    // pointer proves the holder keeps a strong one.
    first.reset();
    ASSERT_FALSE(firstAlive.expired()) << "the holder keeps its listener alive";
    route.fire(*route.slot, screen);
    EXPECT_EQ(firstAlive.lock()->heard, 1);

    auto second = std::make_shared<CountingListener>();
    route.slot = second;
    // Replacing the holder's pointer drops the first listener's last owner, which destroys it.
    EXPECT_TRUE(firstAlive.expired()) << "a new registration releases the old listener";
    route.fire(*route.slot, screen);
    // Assigning the same pointer again keeps a single listener, so heard reaches 2 from the two
    // fires, not from a double registration.
    route.slot = second; // registering it again changes nothing
    route.fire(*route.slot, screen);
    EXPECT_EQ(second->heard, 2);
}

TEST(AdListenersTest, TheLastRegistrationWinsAndTheOldListenerIsReleased) {
    {
        SCOPED_TRACE("FullAdsListener");
        checkReplacement<FullAdsListenerProtocol>(
            {FullAdsListener::shared().fulladsdelegates,
             [](FullAdsListenerProtocol& l, const std::shared_ptr<ScreenController>& s) {
                 l.onFullAdClosed(s);
             }});
    }
    {
        SCOPED_TRACE("FullAdsCloseListener");
        checkReplacement<FullAdsCloseListenerProtocol>(
            {FullAdsCloseListener::shared().fulladsdelegates,
             [](FullAdsCloseListenerProtocol& l, const std::shared_ptr<ScreenController>& s) {
                 l.onFullAdsClose(s);
             }});
    }
    {
        SCOPED_TRACE("AppFullAdsCloseListner");
        checkReplacement<AppFullAdsCloseProtocol>(
            {AppFullAdsCloseListner::shared().fulladsclosedelegates,
             [](AppFullAdsCloseProtocol& l, const std::shared_ptr<ScreenController>& s) {
                 l.onAppFullAdsClose(s);
             }});
    }
    // Each call of shared() returns the same instance.
    EXPECT_EQ(&FullAdsListener::shared(), &FullAdsListener::shared());
}

} // namespace

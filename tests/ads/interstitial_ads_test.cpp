/*
 * Tests the interstitial presenter AdsMobFullAds and the loader AdsMobInitFullAds. showFullAds
 * presents the held ad and tells the listener; otherwise it reports "Ad not Ready" and starts a
 * load. The other tests check that a dismissal reports the screen of the latest load and then
 * reloads for it after the listener returns. They also check that loads are never merged, that the
 * last fill wins, and what a failed load or a failed presentation leaves held.
 */
#include "AdsFixture.h"

namespace {

using InterstitialAdsTest = AdsTest;

TEST_F(InterstitialAdsTest, PresenterShowsTheHeldAdOrLoadsOne) {
    struct Case {
        const char* name;
        bool held;
        QString adUnitID;
        QStringList lines;
        QStringList events;
        bool loads;
        bool presents;
        bool presenterTakesScreen;
    };
    // The empty-identifier row leaves the presenter's screen and the listener alone, but still
    // starts a load for the interstitial unit. That load drops the held ad.
    const QList<Case> cases = {
        {"held",
         true,
         AdUnitIdentifier::interstitial,
         {"Present", "Ad will present full screen content."},
         {"onFullAdsLoad"},
         false,
         true,
         true},
        {"none held",
         false,
         AdUnitIdentifier::interstitial,
         {},
         {"onFullAdsFailed Ad not Ready"},
         true,
         false,
         true},
        {"none held, another ad unit",
         false,
         QStringLiteral("ca-app-pub-0000000000000000/1"),
         {},
         {"onFullAdsFailed Ad not Ready"},
         true,
         false,
         true},
        {"empty identifier", true, QString(), {}, {}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        interstitial().reset();
        // The presenter is given an earlier screen first, so the rows can show whether showFullAds
        // replaced it with the new one.
        const auto earlier = pushScreen();
        AdsMobFullAds::shared().contoller = earlier;
        const auto screen = pushScreen();
        if (c.held)
            holdInterstitial(earlier);
        const std::shared_ptr<InterstitialAd> heldBefore = interstitial();
        console.clear();
        listener->events.clear();
        listener->screens.clear();
        const int loadsBefore = int(source->loads.size());

        AdsMobFullAds::shared().showFullAds(screen, c.adUnitID);

        EXPECT_EQ(console.lines(), c.lines);
        EXPECT_EQ(listener->events, c.events);
        // A failure event carries the screen it was offered for.
        if (!c.events.isEmpty() && c.events.first().startsWith("onFullAdsFailed")) {
            EXPECT_EQ(listener->screens.value(0), screen);
        }
        ASSERT_EQ(int(source->loads.size()) - loadsBefore, c.loads ? 1 : 0);
        if (c.loads) {
            // Always the interstitial unit, whatever the caller passed; the held ad is let go at once.
            EXPECT_EQ(source->loads.last().adUnitID, AdUnitIdentifier::interstitial);
            EXPECT_TRUE(source->loads.last().plainRequest);
            EXPECT_EQ(source->loads.last().format, AdFormat::Interstitial);
            // The loader takes the offered screen as the screen of its latest load.
            EXPECT_EQ(AdsMobInitFullAds::shared().contoller, screen);
            EXPECT_FALSE(interstitial());
        } else {
            EXPECT_EQ(interstitial(), heldBefore);
        }
        EXPECT_EQ(FullScreenAd::screenOnShow() != nullptr, c.presents);
        EXPECT_EQ(AdsMobFullAds::shared().contoller, c.presenterTakesScreen ? screen : earlier);
        // Closing the shown ad keeps it from staying on screen into the next row.
        if (c.presents)
            closeShownAd();
        // Both screens pushed by this row are popped.
        navigation->popViewController(false);
        navigation->popViewController(false);
        drainMainQueue();
    }
}

TEST_F(InterstitialAdsTest, DismissalReportsTheLatestLoadsScreenThenReloadsForIt) {
    // The text screen is pushed and popped at once; it is still a live screen object that a load
    // can be made for.
    holdInterstitial(home);
    const auto text = pushScreen();
    navigation->popViewController(false);
    AdsMobFullAds::shared().showFullAds(home, AdUnitIdentifier::interstitial);
    ASSERT_TRUE(FullScreenAd::screenOnShow());
    // While the ad is on screen a load starts for another screen (an empty identifier only loads).
    AdsMobFullAds::shared().showFullAds(text, QString());
    const int loadsBefore = int(source->loads.size());
    listener->events.clear();
    listener->screens.clear();

    // The close reports the text screen, which asked for the latest load, not home, which the ad
    // was shown over. The reload is for the text screen as well.
    closeShownAd();

    EXPECT_EQ(listener->events, QStringList({"onFullAdClosed"}));
    EXPECT_EQ(listener->screens.value(0), text);
    ASSERT_EQ(int(source->loads.size()), loadsBefore + 1);
    EXPECT_EQ(AdsMobInitFullAds::shared().contoller, text);
    EXPECT_FALSE(interstitial());
}

// The listener hears of the dismissal before the reload starts, and the reload reads the loader's screen
// after the listener has returned.
class ReloadWatchingListener final : public FullAdsListenerProtocol {
public:
    // The source is held by reference, so it must outlive the listener; here the fixture owns it.
    explicit ReloadWatchingListener(ScriptedAdSource& source, std::shared_ptr<ScreenController> replacement)
        : m_source(source), m_replacement(std::move(replacement)) {}
    void onFullAdsLoad() override {}
    void onFullAdsFailed(const QString&, const std::shared_ptr<ScreenController>&) override {}
    void onFullAdClosed(const std::shared_ptr<ScreenController>&) override {
        // Counting loads inside the callback shows whether the reload had started before the
        // listener was told.
        loadsWhenClosed = int(m_source.loads.size());
        // Swapping the loader's screen inside the callback shows whether the reload reads it
        // afterwards.
        AdsMobInitFullAds::shared().contoller = m_replacement;
    }
    int loadsWhenClosed = -1;

private:
    ScriptedAdSource& m_source;
    std::shared_ptr<ScreenController> m_replacement;
};

TEST_F(InterstitialAdsTest, ListenerRunsBeforeTheReload) {
    const auto replacement = ScreenController::create<ScreenController>();
    auto watcher = std::make_shared<ReloadWatchingListener>(*source, replacement);
    FullAdsListener::shared().fulladsdelegates = watcher;
    holdInterstitial(home);
    AdsMobFullAds::shared().showFullAds(home, AdUnitIdentifier::interstitial);
    const int loadsBefore = int(source->loads.size());

    closeShownAd();

    // No load was under way during the callback, and exactly one followed it, for the replacement
    // screen.
    EXPECT_EQ(watcher->loadsWhenClosed, loadsBefore);
    EXPECT_EQ(int(source->loads.size()), loadsBefore + 1);
    EXPECT_EQ(AdsMobInitFullAds::shared().contoller, replacement);
}

TEST_F(InterstitialAdsTest, LoadsAreNeverMergedAndTheLastToSucceedWins) {
    AdsMobInitFullAds::shared().loadFullAds(home, AdUnitIdentifier::interstitial);
    AdsMobInitFullAds::shared().loadFullAds(home, AdUnitIdentifier::interstitial);
    // loadFullAds with an empty identifier starts no load at all, unlike showFullAds with one.
    AdsMobInitFullAds::shared().loadFullAds(home, QString()); // nothing at all
    ASSERT_EQ(source->pendingCount(), 2);

    // Filling the second request first and then the first shows that the later fill replaces the
    // held ad, whichever request it answers.
    source->fill(1, QStringLiteral("second"));
    drainMainQueue();
    ASSERT_TRUE(interstitial());
    EXPECT_EQ(interstitial()->creative().title, QStringLiteral("second"));
    source->fill(0, QStringLiteral("first"));
    drainMainQueue();
    ASSERT_TRUE(interstitial());
    EXPECT_EQ(interstitial()->creative().title, QStringLiteral("first"));
    EXPECT_EQ(interstitial()->fullScreenContentDelegate(), &AdsMobInitFullAds::shared());
}

TEST_F(InterstitialAdsTest, AFailedLoadWritesItsLineAndHoldsNothing) {
    holdInterstitial(home);
    // The new request lets the held ad go, so nothing is held even before the load fails.
    AdsMobInitFullAds::shared().loadFullAds(home, AdUnitIdentifier::interstitial);
    console.clear();
    source->fail(0, AdError::NoFill);
    drainMainQueue();
    // The interstitial failure line uses the error's localizedDescription, where the app-open line
    // uses debugDescription.
    EXPECT_EQ(console.lines(), QStringList({"Failed to load interstitial ad with error: " +
                                            adError(AdError::NoFill).localizedDescription()}));
    EXPECT_FALSE(interstitial());
}

TEST_F(InterstitialAdsTest, AnAdThatCannotBePresentedStaysHeld) {
    holdInterstitial(home);
    const std::shared_ptr<InterstitialAd> held = interstitial();
    // Over a screen that is in no window the ad cannot show; the event was sent all the same.
    const auto gone = ScreenController::create<ScreenController>();
    listener->events.clear();
    AdsMobFullAds::shared().showFullAds(gone, AdUnitIdentifier::interstitial);
    EXPECT_FALSE(FullScreenAd::screenOnShow());
    EXPECT_EQ(listener->events, QStringList({"onFullAdsLoad"}));
    EXPECT_EQ(interstitial(), held);

    // The next request presents it.
    AdsMobFullAds::shared().showFullAds(home, AdUnitIdentifier::interstitial);
    EXPECT_TRUE(FullScreenAd::screenOnShow());
}

} // namespace

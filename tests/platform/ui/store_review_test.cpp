/*
 * Tests the rate limits of StoreReviewController::requestReview, using a StarRatingPrompt
 * installed as the review prompt in use. ShownScene supplies a temporary app home, a scene with
 * one shown window and a pinned clock. It also sets a first-request date just past the grace
 * period, so a request may show at once. Tests check that there are at most three showings in any
 * year and none during the grace days after the first request. They also check that only one
 * prompt is up at a time, that chosen stars are only recorded, and that a scene without windows
 * shows nothing.
 */
#include "TestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/Services.h"
#include "platform/runtime/Application.h"
#include "platform/ui/RatingPrompt.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/StoreReviewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowScene.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace {
// The store's own prompt in a shown window of a window scene, with the clock pinned.
struct ShownScene {
    TemporaryAppHome home;
    std::unique_ptr<Window> window = std::make_unique<Window>();
    WindowScene scene;
    std::shared_ptr<StarRatingPrompt> prompt = std::make_shared<StarRatingPrompt>();
    // The star prompt stays the prompt in use only while the ShownScene lives.
    ScopedOverride<ReviewPrompt> promptInUse{prompt};

    ShownScene() {
        scene.addWindow(window.get());
        window->makeKeyAndVisible();
        Clock::setNow(QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC));
        // The app has been in use for longer than the first days, in which nothing shows.
        StoreReviewController::setFirstRequestDate(
            Clock::now().addDays(-StoreReviewController::firstUseGraceDays));
    }
    // Restoring the clock keeps the pinned time out of other tests.
    ~ShownScene() { Clock::reset(); }
    // Asks, and answers "Not Now" to whatever shows; returns whether a prompt showed.
    bool askAndDecline() {
        StoreReviewController::requestReview(scene);
        RatingPrompt* shown = prompt->current();
        if (!shown)
            return false;
        // The prompt is expected in the overlay layer of the scene's window.
        EXPECT_EQ(shown->item()->parentItem(), window->overlayLayer());
        shown->notNow();
        drainMainQueue();
        return true;
    }
};
} // namespace

TEST(StoreReview, ShowsAtMostThreeTimesInAnyYear) {
    ShownScene shown;
    struct Step {
        int daysLater;
        bool shows;
    };
    // Shown on days 0, 100 and 200; refused until day 0's showing is a year old (day 365), and so on.
    const QList<Step> steps{{0, true},    {100, true}, {100, true}, {1, false},
                            {163, false}, {1, true},   {1, false},  {100, true}};
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        // Days add up: showings on days 0, 100 and 200. Requests on days 201 and 364 are refused,
        // because three showings fall within the last year. Day 365 shows, since day 0's showing
        // is a year old. Day 366 is refused again, and day 466 shows once day 100's is a year old.
        Clock::advance(std::chrono::hours(24 * s.daysLater));
        EXPECT_EQ(shown.askAndDecline(), s.shows);
    }
    // Older showings are dropped, so only 200, 365 and 466 remain.
    EXPECT_EQ(StoreReviewController::promptDates().size(), 3)
        << "only the showings of the last year are kept";
}

TEST(StoreReview, NothingShowsInTheFirstDaysAfterTheFirstRequest) {
    ShownScene shown;
    // Clearing the date makes the next request record now as the first request instead of showing.
    StoreReviewController::setFirstRequestDate({});
    EXPECT_FALSE(shown.askAndDecline()) << "the first request only starts the count";
    EXPECT_LT(std::abs(StoreReviewController::firstRequestDate().msecsTo(Clock::now())), 1000);
    // One hour short of the grace days is refused; the hour after, it shows.
    Clock::advance(std::chrono::hours(24 * StoreReviewController::firstUseGraceDays - 1));
    EXPECT_FALSE(shown.askAndDecline());
    Clock::advance(std::chrono::hours(1));
    EXPECT_TRUE(shown.askAndDecline());
}

TEST(StoreReview, OnePromptAtATimeAndTheChosenStarsAreOnlyRecorded) {
    ShownScene shown;
    StoreReviewController::requestReview(shown.scene);
    RatingPrompt* prompt = shown.prompt->current();
    ASSERT_NE(prompt, nullptr);
    StoreReviewController::requestReview(shown.scene);
    // The second request is not counted while a prompt is up.
    EXPECT_EQ(StoreReviewController::promptDates().size(), 1) << "a request while one is up does not count";

    // Submitting before any stars are chosen leaves the prompt up.
    prompt->submit();
    EXPECT_TRUE(shown.prompt->isShowing()) << "nothing to submit before a star is chosen";
    prompt->chooseStars(4);
    EXPECT_EQ(prompt->stars(), 4);
    prompt->submit();
    drainMainQueue();
    EXPECT_FALSE(shown.prompt->isShowing());
    EXPECT_EQ(StoreReviewController::recordedRatings(), QList<int>({4}));
}

TEST(StoreReview, ASceneWithoutWindowsShowsNothing) {
    ShownScene shown;
    WindowScene empty;
    // A scene without windows shows nothing and records no showing date.
    StoreReviewController::requestReview(empty);
    EXPECT_FALSE(shown.prompt->isShowing());
    EXPECT_TRUE(StoreReviewController::promptDates().isEmpty());
}

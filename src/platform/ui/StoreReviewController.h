#pragma once

#include <QDateTime>
#include <QList>

class WindowScene;

// The store's rating request: the app asks, the platform decides whether to show its prompt. It never
// asks in the first days after the app's first request (nobody can rate an app they have not used yet),
// then at most three times in any 365 days (it keeps its own record and reads the movable clock), never
// twice at once, and only records the stars a user picks.
class StoreReviewController final {
public:
    static constexpr int maximumPromptsPerPeriod = 3;
    static constexpr int periodDays = 365;
    static constexpr int firstUseGraceDays = 3;

    StoreReviewController() = delete;

    // Shows the rating prompt in the scene's key window when the rule allows it; otherwise does nothing.
    static void requestReview(WindowScene& scene);

    // The moment of the app's first request, from which the grace days count; invalid before it.
    static QDateTime firstRequestDate();
    static void setFirstRequestDate(const QDateTime& date);
    // When the prompt was shown, oldest first.
    static QList<QDateTime> promptDates();
    // The stars users chose, in the order they were chosen.
    static QList<int> recordedRatings();
    static void recordRating(int stars);
};

/*
 * Keeps the review rule's state in the platform settings records: the first request date, the
 * dates the prompt was shown and the recorded stars, all stored as ISO strings with milliseconds.
 * requestReview reads them against Clock::now and, when allowed, appends now and shows the prompt
 * from Services in the scene's last window.
 */
#include "platform/ui/StoreReviewController.h"

#include "platform/core/Clock.h"
#include "platform/core/PlatformSettings.h"
#include "platform/core/Services.h"
#include "platform/ui/RatingPrompt.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowScene.h"

#include <QStringList>

namespace {
const QString datesKey = QStringLiteral("StoreReview/PromptDates");
const QString ratingsKey = QStringLiteral("StoreReview/Ratings");
const QString firstRequestKey = QStringLiteral("StoreReview/FirstRequest");
} // namespace

void StarRatingPrompt::show(Window& window) {
    if (isShowing())
        return;
    auto* prompt = new RatingPrompt(nullptr);
    // A card whose scene fails to load is deleted at once, so isShowing stays false.
    if (!prompt->show(window)) {
        delete prompt;
        return;
    }
    m_current = prompt;
}

std::shared_ptr<ReviewPrompt> ReviewPrompt::makeReal() {
    return std::make_shared<StarRatingPrompt>();
}

QList<QDateTime> StoreReviewController::promptDates() {
    QList<QDateTime> dates;
    for (const QString& text : PlatformSettings::records().forReading()->value(datesKey).toStringList()) {
        const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
        // Entries that do not parse are skipped rather than failing the whole list.
        if (date.isValid())
            dates << date;
    }
    return dates;
}

QDateTime StoreReviewController::firstRequestDate() {
    return QDateTime::fromString(PlatformSettings::records().forReading()->value(firstRequestKey).toString(),
                                 Qt::ISODateWithMs);
}

void StoreReviewController::setFirstRequestDate(const QDateTime& date) {
    PlatformSettings::records().forWriting()->setValue(firstRequestKey, date.toString(Qt::ISODateWithMs));
}

void StoreReviewController::requestReview(WindowScene& scene) {
    const QList<Window*> windows = scene.windows();
    const std::shared_ptr<ReviewPrompt> prompt = Services::get<ReviewPrompt>();
    if (windows.isEmpty() || prompt->isShowing())
        return;
    const QDateTime now = Clock::now();
    const QDateTime firstRequest = firstRequestDate();
    // The very first request only starts the grace clock and never shows: a first call on day 0
    // and another on day 2 both return, while one on day 3 may show.
    if (!firstRequest.isValid())
        setFirstRequestDate(now);
    if (!firstRequest.isValid() || now < firstRequest.addDays(firstUseGraceDays))
        return;
    const QDateTime periodStart = now.addDays(-periodDays);
    QStringList recent;
    // Only dates inside (now − 365 days, now] count; older and future-dated entries are dropped
    // when the list is written back.
    for (const QDateTime& date : promptDates())
        if (date > periodStart && date <= now)
            recent << date.toString(Qt::ISODateWithMs);
    if (recent.size() >= maximumPromptsPerPeriod)
        return;
    recent << now.toString(Qt::ISODateWithMs);
    // The date is recorded before show, so it counts even if the card then fails to load.
    PlatformSettings::records().forWriting()->setValue(datesKey, recent);
    prompt->show(*windows.last());
}

QList<int> StoreReviewController::recordedRatings() {
    QList<int> ratings;
    for (const QString& value : PlatformSettings::records().forReading()->value(ratingsKey).toStringList())
        ratings << value.toInt();
    return ratings;
}

void StoreReviewController::recordRating(int stars) {
    QStringList ratings = PlatformSettings::records().forReading()->value(ratingsKey).toStringList();
    ratings << QString::number(stars);
    PlatformSettings::records().forWriting()->setValue(ratingsKey, ratings);
}

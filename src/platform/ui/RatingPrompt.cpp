/*
 * Backs the rating card's scene, which calls chooseStars, submit or notNow; submit records the
 * stars, then the card closes.
 */
#include "platform/ui/RatingPrompt.h"

#include "platform/ui/StoreReviewController.h"

#include <QCoreApplication>

namespace {
const QUrl ratingScene(QStringLiteral("qrc:/qt/qml/Glyphora/Platform/RatingPromptScene.qml"));
}

RatingPrompt::RatingPrompt(QObject* parent) : SystemPrompt(ratingScene, parent) {}

QString RatingPrompt::title() const {
    return QStringLiteral("Enjoying %1?").arg(QCoreApplication::applicationName());
}

void RatingPrompt::chooseStars(int stars) {
    // Clamped into 1..5 (7 becomes 5), so zero keeps meaning no choice yet.
    m_stars = qBound(1, stars, 5);
    emit starsChanged();
}

void RatingPrompt::submit() {
    if (m_stars == 0)
        return;
    StoreReviewController::recordRating(m_stars);
    close();
}

void RatingPrompt::notNow() {
    close();
}

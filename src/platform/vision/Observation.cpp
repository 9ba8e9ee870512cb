/*
 * Builds a text observation whose overall confidence is its best candidate's, and keeps its
 * candidates sorted best first for callers to take a prefix.
 */
#include "platform/vision/Observation.h"

#include <algorithm>

namespace {
QList<RecognizedText> bestFirst(QList<RecognizedText> candidates) {
    // A stable sort keeps candidates of equal confidence in the engine's order.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const RecognizedText& a, const RecognizedText& b) { return a.confidence() > b.confidence(); });
    return candidates;
}

float bestConfidence(const QList<RecognizedText>& candidates) {
    // With no candidates, the observation's confidence stays 0.
    float best = 0.0f;
    for (const RecognizedText& candidate : candidates)
        best = std::max(best, candidate.confidence());
    return best;
}
} // namespace

RecognizedTextObservation::RecognizedTextObservation(QList<RecognizedText> candidates)
    : Observation(bestConfidence(candidates)), m_candidates(bestFirst(std::move(candidates))) {}

QList<RecognizedText> RecognizedTextObservation::topCandidates(int count) const {
    if (count <= 0)
        return {};
    // first() needs a count within the list, so asking for 5 of 3 candidates gives all 3.
    return m_candidates.first(std::min<qsizetype>(count, m_candidates.size()));
}

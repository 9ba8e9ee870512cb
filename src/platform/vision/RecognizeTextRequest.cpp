/*
 * Stores a run's outcome, dropping earlier results on failure, and hands request and error to the
 * completion.
 */
#include "platform/vision/RecognizeTextRequest.h"

void RecognizeTextRequest::finish(const Result<Observations>& outcome) {
    std::optional<Error> error;
    if (outcome.ok())
        m_results = outcome.value();
    else {
        m_results.reset();
        error = outcome.error();
    }
    if (m_completion)
        m_completion(*this, error);
}

#pragma once

#include "platform/core/Error.h"
#include "platform/core/Result.h"
#include "platform/vision/Observation.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

// A request to find the lines of text in an image, run by an ImageRequestHandler; its completion is
// called once with the finished request and, when recognition failed, the error.
class RecognizeTextRequest final {
public:
    using Observations = QList<std::shared_ptr<Observation>>;
    using Completion = std::function<void(RecognizeTextRequest& request, std::optional<Error> error)>;

    explicit RecognizeTextRequest(Completion completion) : m_completion(std::move(completion)) {}
    Q_DISABLE_COPY_MOVE(RecognizeTextRequest)

    // What the last run found, in reading order; absent before a run and after a failed one.
    const std::optional<Observations>& results() const { return m_results; }

private:
    friend class ImageRequestHandler;
    // Keeps the outcome and calls the completion.
    void finish(const Result<Observations>& outcome);

    Completion m_completion;
    std::optional<Observations> m_results;
};

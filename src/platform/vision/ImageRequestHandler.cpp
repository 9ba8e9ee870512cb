/*
 * Runs each text request through the registered OCR engine over the handler's one page and passes
 * every outcome to that request's completion.
 */
#include "platform/vision/ImageRequestHandler.h"

#include "platform/core/Services.h"
#include "platform/vision/OcrEngine.h"

std::optional<Error>
ImageRequestHandler::perform(const QList<std::shared_ptr<RecognizeTextRequest>>& requests) {
    if (!m_pixels || m_pixels->size().isEmpty())
        return Error(RecognitionError::NoPixels, QStringLiteral("The image has no pixels to analyze."));
    std::optional<Error> firstError;
    for (const std::shared_ptr<RecognizeTextRequest>& request : requests) {
        // A null request is skipped, and no outcome is recorded for it.
        if (!request)
            continue;
        const std::shared_ptr<OcrEngine> engine = Services::get<OcrEngine>();
        const auto outcome = engine->recognize(*m_pixels);
        // Later failures still reach their own request's completion, but only the first is
        // returned.
        if (!outcome.ok() && !firstError)
            firstError = outcome.error();
        request->finish(outcome);
    }
    return firstError;
}

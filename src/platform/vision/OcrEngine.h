#pragma once

#include "platform/core/Result.h"
#include "platform/vision/Observation.h"
#include "platform/vision/PagePixels.h"

#include <QImage>
#include <QList>
#include <QString>
#include <memory>

// Why text recognition could not run.
enum class RecognitionError { NoPixels = 1, ModelUnavailable = 2, RecognitionFailed = 3 };

inline QString errorDomain(RecognitionError) {
    return QStringLiteral("GlyphoraTextRecognitionErrorDomain");
}

// The on-device text recognition engine behind recognise-text requests. One real implementation runs
// Tesseract; tests may install a double that returns fixed observations.
class OcrEngine {
public:
    virtual ~OcrEngine() = default;
    // The text lines found on a page with pixels, in reading order, or the reason recognition could not
    // run. Calls may come from any thread; an implementation serialises them as it needs to.
    virtual Result<QList<std::shared_ptr<Observation>>> recognize(const PagePixels& page) = 0;
    // Loads what recognition needs ahead of the first request; from any thread.
    virtual void warmUp() {}

    // The Tesseract engine, made once and kept for the whole run (its model stays loaded): what
    // Services::get<OcrEngine>() gives every request unless overridden.
    static std::shared_ptr<OcrEngine> makeReal();
};

#pragma once

#include "platform/vision/Observation.h"
#include "platform/vision/OcrEngine.h"

#include <QImage>
#include <QStringList>
#include <memory>

// An engine that returns what the test scripted, and counts its calls.
class ScriptedOcrEngine final : public OcrEngine {
public:
    using Outcome = Result<QList<std::shared_ptr<Observation>>>;
    explicit ScriptedOcrEngine(Outcome outcome) : m_outcome(std::move(outcome)) {}
    Outcome recognize(const PagePixels&) override {
        ++calls;
        return m_outcome;
    }
    int calls = 0;

private:
    Outcome m_outcome;
};

// An engine that finds one line, so that a pushed text screen never waits for real recognition.
class OneLineEngine final : public OcrEngine {
public:
    Result<QList<std::shared_ptr<Observation>>> recognize(const PagePixels&) override {
        return QList<std::shared_ptr<Observation>>{std::make_shared<RecognizedTextObservation>(
            QList<RecognizedText>{RecognizedText("A line", 0.9f)})};
    }
};

// A line whose candidate readings are these strings, best first; none gives a line without a reading.
inline std::shared_ptr<Observation> line(const QStringList& candidates) {
    QList<RecognizedText> texts;
    float confidence = 0.9f;
    for (const QString& candidate : candidates) {
        texts << RecognizedText(candidate, confidence);
        confidence -= 0.1f;
    }
    return std::make_shared<RecognizedTextObservation>(texts);
}

// A finding of another kind than text, as a face or a barcode would be.
class OtherObservation final : public Observation {
public:
    OtherObservation() : Observation(1.0f) {}
};

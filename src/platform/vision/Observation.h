#pragma once

#include <QList>
#include <QString>

// Something an analysis request found in an image; each kind of finding is a subclass.
class Observation {
public:
    virtual ~Observation() = default;
    // How sure the engine is of the finding, 0..1.
    float confidence() const { return m_confidence; }

protected:
    explicit Observation(float confidence) : m_confidence(confidence) {}

private:
    float m_confidence;
};

// One reading of a piece of recognised text, with the engine's confidence in it (0..1).
class RecognizedText final {
public:
    RecognizedText(QString string, float confidence)
        : m_string(std::move(string)), m_confidence(confidence) {}
    const QString& string() const { return m_string; }
    float confidence() const { return m_confidence; }

private:
    QString m_string;
    float m_confidence;
};

// One line of text found in an image, with its candidate readings, best first (possibly none).
class RecognizedTextObservation final : public Observation {
public:
    explicit RecognizedTextObservation(QList<RecognizedText> candidates);
    // At most `count` candidates, best first; empty when the line has no reading.
    QList<RecognizedText> topCandidates(int count) const;

private:
    QList<RecognizedText> m_candidates;
};

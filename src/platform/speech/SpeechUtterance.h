#pragma once

#include "platform/speech/SpeechSynthesisVoice.h"

#include <QString>
#include <optional>

// One text to be read aloud, with the voice and the speaking rate to read it in.
class SpeechUtterance final {
public:
    explicit SpeechUtterance(QString speechString);

    // Rates are in the speech engine's own words per minute.
    static float defaultSpeechRate();
    static float minimumSpeechRate();
    static float maximumSpeechRate();

    const QString& speechString() const { return m_speechString; }

    // None: the synthesiser's default voice speaks.
    const std::optional<SpeechSynthesisVoice>& voice() const { return m_voice; }
    void setVoice(std::optional<SpeechSynthesisVoice> voice) { m_voice = std::move(voice); }

    float rate() const { return m_rate; }
    // Kept within the engine's range; anything that is not a number gives the default rate.
    void setRate(float wordsPerMinute);

private:
    QString m_speechString;
    std::optional<SpeechSynthesisVoice> m_voice;
    float m_rate;
};

#include "platform/speech/SpeechUtterance.h"

#include "platform/speech/EspeakEngine.h"

#include <algorithm>
#include <cmath>

SpeechUtterance::SpeechUtterance(QString speechString)
    : m_speechString(std::move(speechString)), m_rate(defaultSpeechRate()) {}

float SpeechUtterance::defaultSpeechRate() {
    return float(EspeakEngine::normalRate);
}

float SpeechUtterance::minimumSpeechRate() {
    return float(EspeakEngine::minimumRate);
}

float SpeechUtterance::maximumSpeechRate() {
    return float(EspeakEngine::maximumRate);
}

void SpeechUtterance::setRate(float wordsPerMinute) {
    if (!std::isfinite(wordsPerMinute)) {
        m_rate = defaultSpeechRate();
        return;
    }
    // espeak speaks no slower than 80 words per minute. The text screen asks for the default rate divided by
    // 2.5 (70), which lies below that floor, so it is read at the floor: the slowest rate espeak has.
    m_rate = std::clamp(wordsPerMinute, minimumSpeechRate(), maximumSpeechRate());
}

#pragma once

#include "platform/core/Result.h"
#include "platform/speech/AudioOutput.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>

// Why speech could not be synthesised.
enum class SpeechError { EngineUnavailable = 1, VoiceUnavailable = 2, SynthesisFailed = 3 };

inline QString errorDomain(SpeechError) {
    return QStringLiteral("EspeakEngine");
}

// The process's one espeak-ng synthesiser: its voices, and text turned into PCM. espeak keeps global state,
// so it is initialised once and every synthesis is serialised; any thread may call it.
class EspeakEngine final {
public:
    // Speaking rates in espeak's own words per minute.
    static constexpr int minimumRate = 80;
    static constexpr int normalRate = 175;
    static constexpr int maximumRate = 450;

    struct Voice {
        QString identifier; // the voice file within espeak-ng-data/voices, e.g. "gmw/en-US"
        QString name;       // e.g. "English (America)"
        struct Language {
            QString tag;      // lower case, as espeak writes it, e.g. "en-us"
            int priority = 0; // lower is preferred
        };
        QList<Language> languages;
    };

    static EspeakEngine& shared();
    Q_DISABLE_COPY_MOVE(EspeakEngine)

    // False when espeak-ng or its data could not be loaded; then every synthesis fails.
    bool isAvailable() const { return m_sampleRate > 0; }
    int sampleRate() const { return m_sampleRate; }
    // Fixed once the engine is made, so it is read without waiting for a synthesis in progress.
    const QList<Voice>& voices() const { return m_voices; }
    // The preferred voice that lists `languageTag` (any case, "-" or "_"), or none.
    std::optional<Voice> voiceForLanguage(const QString& languageTag) const;

    // An empty `voiceIdentifier` means espeak's own default voice. Rates outside espeak's range are clamped.
    // Blocks for as long as the synthesis takes (and while another one runs): call it off the main thread.
    Result<PcmAudio> synthesize(const QString& text, const QString& voiceIdentifier, int wordsPerMinute);

private:
    EspeakEngine();

    std::mutex m_mutex;
    int m_sampleRate = 0;
    QList<Voice> m_voices;
};

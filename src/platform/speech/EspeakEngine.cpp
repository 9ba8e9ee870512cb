#include "platform/speech/EspeakEngine.h"

#include "platform/speech/SpeechLogging.h"

#include <algorithm>
#include <cstring>
#include <espeak-ng/speak_lib.h>

static_assert(EspeakEngine::minimumRate == espeakRATE_MINIMUM);
static_assert(EspeakEngine::normalRate == espeakRATE_NORMAL);
static_assert(EspeakEngine::maximumRate == espeakRATE_MAXIMUM);

namespace {

QString normalisedTag(const QString& tag) {
    return tag.trimmed().toLower().replace(u'_', u'-');
}

// Where the synthesis in progress collects its samples; touched only under the engine's lock.
QByteArray* collecting = nullptr;

int receiveSamples(short* samples, int count, espeak_EVENT*) {
    if (collecting && samples && count > 0)
        collecting->append(reinterpret_cast<const char*>(samples),
                           qsizetype(count) * qsizetype(sizeof(short)));
    return 0; // go on
}
} // namespace

EspeakEngine& EspeakEngine::shared() {
    // Never destroyed: a worker may still be synthesising while the process exits.
    static EspeakEngine& engine = *new EspeakEngine;
    return engine;
}

EspeakEngine::EspeakEngine() {
    // Without DONT_EXIT, espeak ends the whole process when its data is missing; we report it instead.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        qCWarning(lcSpeech, "espeak-ng could not be initialised; speech is unavailable");
        return;
    }
    espeak_SetSynthCallback(receiveSamples);
    m_sampleRate = rate;
    for (const espeak_VOICE** voice = espeak_ListVoices(nullptr); voice && *voice; ++voice) {
        Voice entry{QString::fromUtf8((*voice)->identifier), QString::fromUtf8((*voice)->name), {}};
        // A run of (priority byte, zero-terminated tag) pairs, closed by an empty tag.
        for (const char* p = (*voice)->languages; p && p[0] != 0 && p[1] != 0; p += std::strlen(p + 1) + 2)
            entry.languages.append(
                {QString::fromUtf8(p + 1).toLower(), int(static_cast<unsigned char>(p[0]))});
        m_voices.append(std::move(entry));
    }
}

std::optional<EspeakEngine::Voice> EspeakEngine::voiceForLanguage(const QString& languageTag) const {
    const QString wanted = normalisedTag(languageTag);
    if (wanted.isEmpty())
        return std::nullopt;
    const Voice* best = nullptr;
    int bestPriority = 0;
    for (const Voice& voice : m_voices) {
        for (const Voice::Language& language : voice.languages) {
            if (language.tag == wanted && (!best || language.priority < bestPriority)) {
                best = &voice;
                bestPriority = language.priority;
            }
        }
    }
    return best ? std::optional<Voice>(*best) : std::nullopt;
}

Result<PcmAudio> EspeakEngine::synthesize(const QString& text, const QString& voiceIdentifier,
                                          int wordsPerMinute) {
    std::lock_guard lock(m_mutex);
    if (!isAvailable())
        return Error(SpeechError::EngineUnavailable, QStringLiteral("The speech engine is not available."));
    // No voice given: espeak's own default voice.
    const QString voice = voiceIdentifier.isEmpty() ? QStringLiteral("en") : voiceIdentifier;
    if (espeak_SetVoiceByName(voice.toUtf8().constData()) != EE_OK)
        return Error(SpeechError::VoiceUnavailable,
                     QStringLiteral("The voice %1 could not be loaded.").arg(voice));
    espeak_SetParameter(espeakRATE, std::clamp(wordsPerMinute, minimumRate, maximumRate), 0);

    // espeak reads up to the first zero byte, so a stray NUL would silently drop the rest of the text.
    QString readable = text;
    readable.replace(QChar(u'\0'), QChar(u' '));
    const QByteArray utf8 = readable.toUtf8();

    PcmAudio audio;
    audio.sampleRate = m_sampleRate;
    collecting = &audio.samples;
    // No SSML and no phoneme input: the text is read as plain text, whatever it holds.
    const espeak_ERROR status = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
    collecting = nullptr;
    if (status != EE_OK)
        return Error(SpeechError::SynthesisFailed, QStringLiteral("The text could not be synthesised."));
    return audio;
}

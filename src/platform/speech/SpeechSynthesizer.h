#pragma once

#include "platform/speech/AudioOutput.h"
#include "platform/speech/SpeechUtterance.h"

#include <QtGlobal>
#include <memory>
#include <optional>

// Reads utterances aloud one after another, in the order they were given: each is synthesised off the main
// thread and heard through an audio output on the main thread. Destroying it silences it.
class SpeechSynthesizer final {
public:
    // Speaks through an output of the AudioOutputFactory service (the default audio device unless
    // overridden).
    SpeechSynthesizer();
    explicit SpeechSynthesizer(std::unique_ptr<AudioOutput> output);
    ~SpeechSynthesizer();
    Q_DISABLE_COPY_MOVE(SpeechSynthesizer)

    // Queues the utterance behind any being spoken or waiting, and returns at once.
    void speak(const SpeechUtterance& utterance);
    // Silences the synthesiser and forgets everything queued.
    void stopSpeaking();
    // True while anything queued has not been heard yet.
    bool isSpeaking() const;

    // The voice that reads utterances carrying none: the user's language (with its region, else without)
    // where the engine speaks it; none means the engine's own default voice.
    static std::optional<SpeechSynthesisVoice> defaultVoice();

private:
    class Pipeline;
    std::shared_ptr<Pipeline> m_pipeline;
};

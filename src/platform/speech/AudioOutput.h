#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <memory>

// A stretch of synthesised speech: signed 16-bit mono samples, in native byte order, at one sample rate.
struct PcmAudio {
    int sampleRate = 0;
    QByteArray samples;

    qsizetype sampleCount() const { return samples.size() / qsizetype(sizeof(qint16)); }
    double durationSeconds() const { return sampleRate > 0 ? double(sampleCount()) / sampleRate : 0.0; }
};

// Where synthesised speech is heard: clips play one after another, in the order they are given.
class AudioOutput {
public:
    using Played = std::function<void()>;

    virtual ~AudioOutput() = default;

    // Queues `clip` behind the clips given before. `played` runs later on the main thread, once the clip has
    // been heard or could not be (no audio device), so that the caller's queue always moves on.
    virtual void play(PcmAudio clip, Played played) = 0;
    // Silences the output at once and forgets every clip not yet heard; their `played` never runs.
    virtual void stop() = 0;

protected:
    AudioOutput() = default;
    Q_DISABLE_COPY_MOVE(AudioOutput)
};

// Opens the output each synthesiser speaks through (Services::get<AudioOutputFactory>()); tests override it
// to hear a screen's speech.
class AudioOutputFactory {
public:
    virtual ~AudioOutputFactory() = default;
    virtual std::unique_ptr<AudioOutput> make() = 0;

    // Outputs on the default audio device.
    static std::shared_ptr<AudioOutputFactory> makeReal();

protected:
    AudioOutputFactory() = default;
    Q_DISABLE_COPY_MOVE(AudioOutputFactory)
};

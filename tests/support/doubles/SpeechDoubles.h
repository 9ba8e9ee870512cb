#pragma once

#include "platform/core/DispatchQueue.h"
#include "platform/speech/AudioOutput.h"

#include <deque>
#include <memory>
#include <vector>

// What the recording loudspeakers heard; shared with the test so it can be read after the synthesiser is
// gone.
struct HeardSpeech {
    std::vector<PcmAudio> clips;
    // With playback held, clips wait here until the test plays them.
    bool holdPlayback = false;
    std::deque<AudioOutput::Played> unplayed;
    int stops = 0;

    void playOne() {
        AudioOutput::Played played = std::move(unplayed.front());
        unplayed.pop_front();
        played();
    }
};

// Stands in for the loudspeaker: records every clip and "plays" it as soon as the main queue turns, or
// when the test says so.
class RecordingAudioOutput final : public AudioOutput {
public:
    explicit RecordingAudioOutput(std::shared_ptr<HeardSpeech> heard) : m_heard(std::move(heard)) {}

    void play(PcmAudio clip, Played played) override {
        m_heard->clips.push_back(std::move(clip));
        if (m_heard->holdPlayback)
            m_heard->unplayed.push_back(std::move(played));
        else
            DispatchQueue::main().async(std::move(played));
    }

    void stop() override {
        ++m_heard->stops;
        m_heard->unplayed.clear();
    }

private:
    std::shared_ptr<HeardSpeech> m_heard;
};

// Every synthesiser made without an output records into the same list of heard clips.
class RecordingAudioOutputs final : public AudioOutputFactory {
public:
    explicit RecordingAudioOutputs(std::shared_ptr<HeardSpeech> heard) : m_heard(std::move(heard)) {}
    std::unique_ptr<AudioOutput> make() override { return std::make_unique<RecordingAudioOutput>(m_heard); }

private:
    std::shared_ptr<HeardSpeech> m_heard;
};

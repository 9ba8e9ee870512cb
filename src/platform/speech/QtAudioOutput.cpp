#include "platform/speech/QtAudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace {
// A clip whose device never reports its end is given up this long after it should have ended, so that a
// stuck audio backend cannot hold the speech queue for ever.
constexpr int kWatchdogGraceMs = 3000;
// The device reports "idle" when it has taken the last samples, which may still sit in its buffer. The clip
// ends once the device has played it out (within the tolerance of its counter), or after the grace.
constexpr qint64 kPlayedOutToleranceUSecs = 50000;
constexpr int kPlayedOutGraceMs = 750;
constexpr int kDrainPollMs = 20;

class DefaultDeviceOutputs final : public AudioOutputFactory {
public:
    std::unique_ptr<AudioOutput> make() override { return std::make_unique<QtAudioOutput>(); }
};
} // namespace

std::shared_ptr<AudioOutputFactory> AudioOutputFactory::makeReal() {
    return std::make_shared<DefaultDeviceOutputs>();
}

QtAudioOutput::QtAudioOutput(QObject* parent) : QObject(parent) {
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, [this] { finishCurrent(m_generation); });
    m_drainPoll.setInterval(kDrainPollMs);
    connect(&m_drainPoll, &QTimer::timeout, this, [this] { awaitPlayedOut(m_generation); });
}

QtAudioOutput::~QtAudioOutput() {
    stop();
}

void QtAudioOutput::play(PcmAudio clip, Played played) {
    m_pending.push_back({std::move(clip), std::move(played)});
    if (!m_busy)
        startNext();
}

void QtAudioOutput::stop() {
    ++m_generation;
    m_pending.clear();
    m_currentPlayed = {};
    m_busy = false;
    m_watchdog.stop();
    m_drainPoll.stop();
    releaseSink();
}

void QtAudioOutput::startNext() {
    if (m_pending.empty()) {
        m_busy = false;
        return;
    }
    Pending next = std::move(m_pending.front());
    m_pending.pop_front();
    m_busy = true;
    m_currentPlayed = std::move(next.played);
    const quint64 generation = ++m_generation;

    QAudioFormat format;
    format.setSampleRate(next.clip.sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // Asked for each clip, so that a device plugged in (or removed) while the screen is open is honoured.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (next.clip.samples.isEmpty() || !format.isValid() || device.isNull() ||
        !device.isFormatSupported(format)) {
        // Nothing can be heard: the clip is skipped, but only after returning, as a heard clip would be.
        QTimer::singleShot(0, this, [this, generation] { finishCurrent(generation); });
        return;
    }

    auto* sink = new QAudioSink(device, format, this);
    auto* source = new QBuffer(sink);
    source->setData(next.clip.samples);
    source->open(QIODevice::ReadOnly);
    connect(sink, &QAudioSink::stateChanged, this, [this, generation, sink, source](QAudio::State state) {
        // Idle once the device has taken the whole clip; Stopped with an error when the device failed.
        if (state == QAudio::IdleState && source->atEnd() && !m_drainPoll.isActive()) {
            m_drainClock.start();
            m_drainPoll.start();
        } else if (state == QAudio::StoppedState && sink->error() != QAudio::NoError) {
            // Not inside the sink's own signal: finishing deletes the sink.
            QTimer::singleShot(0, this, [this, generation] { finishCurrent(generation); });
        }
    });
    m_sink = sink;
    sink->start(source);
    if (sink->error() != QAudio::NoError) {
        QTimer::singleShot(0, this, [this, generation] { finishCurrent(generation); });
        return;
    }
    m_clipUSecs = qint64(next.clip.durationSeconds() * 1e6);
    m_watchdog.start(int(next.clip.durationSeconds() * 1000.0) + kWatchdogGraceMs);
}

void QtAudioOutput::awaitPlayedOut(quint64 generation) {
    const bool playedOut = m_sink && m_sink->processedUSecs() >= m_clipUSecs - kPlayedOutToleranceUSecs;
    if (playedOut || m_drainClock.elapsed() >= kPlayedOutGraceMs)
        finishCurrent(generation);
}

void QtAudioOutput::finishCurrent(quint64 generation) {
    if (generation != m_generation || !m_busy)
        return;
    ++m_generation;
    m_watchdog.stop();
    m_drainPoll.stop();
    releaseSink();
    Played played = std::move(m_currentPlayed);
    m_currentPlayed = {};
    // The next clip starts before the caller hears of this one, so that the gap between clips stays short.
    startNext();
    if (played)
        played();
}

void QtAudioOutput::releaseSink() {
    if (!m_sink)
        return;
    QAudioSink* sink = m_sink;
    m_sink = nullptr;
    disconnect(sink, nullptr, this, nullptr);
    sink->stop();
    sink->deleteLater();
}

#pragma once

#include "platform/speech/AudioOutput.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>

class QAudioSink;

// Plays speech clips on the default audio device through Qt Multimedia; with no device, clips are skipped.
class QtAudioOutput final : public QObject, public AudioOutput {
    Q_OBJECT
public:
    explicit QtAudioOutput(QObject* parent = nullptr);
    ~QtAudioOutput() override;
    Q_DISABLE_COPY_MOVE(QtAudioOutput)

    void play(PcmAudio clip, Played played) override;
    void stop() override;

private:
    struct Pending {
        PcmAudio clip;
        Played played;
    };

    void startNext();
    // Ends the clip being heard (or skipped) and moves on to the next one.
    void finishCurrent(quint64 generation);
    void releaseSink();
    // Once the device has taken the whole clip: ends it when the device has played it out.
    void awaitPlayedOut(quint64 generation);

    std::deque<Pending> m_pending;
    Played m_currentPlayed;
    bool m_busy = false;
    // Bumped whenever the current clip ends or the output stops, so late signals of an old clip are ignored.
    quint64 m_generation = 0;
    QPointer<QAudioSink> m_sink;
    QTimer m_watchdog;
    QTimer m_drainPoll;
    qint64 m_clipUSecs = 0;
    QElapsedTimer m_drainClock;
};

// Prints how fast espeak-ng synthesises speech and how soon a long text starts to be heard.
// With "--wav FILE" it also writes one sentence, as the read-aloud action speaks it, to a WAV file.

#include "platform/speech/AudioOutput.h"
#include "platform/speech/EspeakEngine.h"
#include "platform/speech/SpeechSynthesisVoice.h"
#include "platform/speech/SpeechSynthesizer.h"
#include "platform/speech/SpeechUtterance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QtEndian>
#include <cstdio>

namespace {

const QString kSentence =
    QStringLiteral("Printed pages become editable text on the phone, and the saved scans stay "
                   "in a history that can be opened again.");

// Takes every clip and lets it end at once, so that only synthesis is measured.
class DiscardingOutput final : public AudioOutput {
public:
    // `seen` gets each clip before it is dropped. The played callback is queued with a zero
    // timeout rather than called inside play, so the synthesiser learns the clip ended only after
    // play has returned and the event loop runs.
    explicit DiscardingOutput(std::function<void(const PcmAudio&)> seen) : m_seen(std::move(seen)) {}
    void play(PcmAudio clip, Played played) override {
        m_seen(clip);
        QTimer::singleShot(0, std::move(played));
    }
    // Nothing is ever sounded, so there is nothing to stop.
    void stop() override {}

private:
    std::function<void(const PcmAudio&)> m_seen;
};

// Writes a 44-byte RIFF header, then the samples. The RIFF size is 36 + data bytes, the file less
// its first 8. The header declares PCM format 1, one channel, 16 bits, so byte rate is rate * 2
// and block align 2: at 22,050 Hz the byte rate is 44,100. Returns false if the file cannot be
// opened or the write comes up short.
bool writeWav(const QString& path, const PcmAudio& audio) {
    auto le32 = [](quint32 v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    auto le16 = [](quint16 v) {
        QByteArray b(2, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    const quint32 rate = quint32(audio.sampleRate);
    QByteArray wav = "RIFF" + le32(quint32(36 + audio.samples.size())) + "WAVEfmt " + le32(16) + le16(1) +
                     le16(1) + le32(rate) + le32(rate * 2) + le16(2) + le16(16) + "data" +
                     le32(quint32(audio.samples.size()));
    // Samples are in native order; WAV wants little-endian, which is what this machine has.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    wav += audio.samples;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

// Times one synthesis call. The printed speed is audio seconds over wall seconds, so 10 s of audio
// made in 0.5 s prints 20x. A failed result prints its error and no figures.
void measureSynthesis(const QString& text, int rate) {
    EspeakEngine& engine = EspeakEngine::shared();
    QElapsedTimer clock;
    clock.start();
    const Result<PcmAudio> audio = engine.synthesize(text, QStringLiteral("gmw/en-US"), rate);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    if (!audio) {
        std::printf("synthesis failed: %s\n", qPrintable(audio.error().localizedDescription()));
        return;
    }
    std::printf("%4d wpm: %5lld chars -> %7.2f s of audio in %6.3f s (%.0fx real time)\n", rate,
                static_cast<long long>(text.size()), audio.value().durationSeconds(), seconds,
                audio.value().durationSeconds() / seconds);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);

    QElapsedTimer clock;
    clock.start();
    // The clock spans the first call to EspeakEngine::shared(), so the start-up figure includes
    // whatever that first call does.
    EspeakEngine& engine = EspeakEngine::shared();
    std::printf("espeak-ng start-up: %.1f ms, %lld voices, %d Hz\n", double(clock.nsecsElapsed()) / 1e6,
                static_cast<long long>(engine.voices().size()), engine.sampleRate());

    QStringList sentences;
    for (int i = 0; i < 40; ++i)
        sentences << kSentence;
    // Forty copies of the sentence joined by spaces; each rate is measured on one sentence and on
    // this page.
    const QString page = sentences.join(u' ');
    for (const int rate : {EspeakEngine::normalRate, EspeakEngine::minimumRate, EspeakEngine::maximumRate}) {
        measureSynthesis(kSentence, rate);
        measureSynthesis(page, rate);
    }

    // A long text through the synthesiser: when its first clip is ready, and when all of it is.
    const QString book = (kSentence + u' ').repeated(400);
    double firstClip = -1;
    double audioSeconds = 0;
    int clips = 0;
    // Captures `clock` by reference. It is restarted just before speak, so firstClip is the
    // milliseconds from the speak call to the first clip reaching the output.
    SpeechSynthesizer synthesizer(std::make_unique<DiscardingOutput>([&](const PcmAudio& clip) {
        if (firstClip < 0)
            firstClip = double(clock.nsecsElapsed()) / 1e6;
        audioSeconds += clip.durationSeconds();
        ++clips;
    }));
    SpeechUtterance utterance(book);
    utterance.setVoice(SpeechSynthesisVoice::withLanguage(QStringLiteral("en-US")));
    utterance.setRate(SpeechUtterance::defaultSpeechRate() / 2.5f);
    clock.restart();
    synthesizer.speak(utterance);
    const double speakReturned = double(clock.nsecsElapsed()) / 1e6;
    // Polling every 5 ms ends the loop once the synthesiser stops speaking. The loop also runs the
    // zero-delay timers DiscardingOutput queues. The final time can include up to one poll
    // interval after the last clip.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (!synthesizer.isSpeaking())
            app.quit();
    });
    poll.start(5);
    app.exec();
    std::printf("long text: %lld chars at %.0f wpm; speak() returned in %.2f ms; first clip after %.0f ms; "
                "%d clips, %.0f s of audio, all synthesised in %.2f s\n",
                static_cast<long long>(book.size()), double(utterance.rate()), speakReturned, firstClip,
                clips, audioSeconds, double(clock.nsecsElapsed()) / 1e9);

    // Index 0 is the program itself, so a match must lie past it and be followed by a path.
    const int wavIndex = int(QCoreApplication::arguments().indexOf(QStringLiteral("--wav")));
    if (wavIndex > 0 && wavIndex + 1 < QCoreApplication::arguments().size()) {
        const QString path = QCoreApplication::arguments().at(wavIndex + 1);
        // Synthesises at the utterance's rate truncated to an int, the same rate used for the long
        // text.
        const Result<PcmAudio> audio =
            engine.synthesize(kSentence, QStringLiteral("gmw/en-US"), int(utterance.rate()));
        if (!audio || !writeWav(path, audio.value())) {
            std::printf("could not write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("wrote %s: %.2f s at %d Hz\n", qPrintable(path), audio.value().durationSeconds(),
                    audio.value().sampleRate);
    }
    return 0;
}

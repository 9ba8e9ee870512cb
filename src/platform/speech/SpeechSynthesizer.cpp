#include "platform/speech/SpeechSynthesizer.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Services.h"
#include "platform/speech/EspeakEngine.h"
#include "platform/speech/QtAudioOutput.h"
#include "platform/speech/SpeechLogging.h"

#include <QStringList>
#include <cmath>
#include <deque>

namespace {
// Long texts are synthesised piece by piece, each piece no longer than this, so that the time and memory of
// one synthesis never grow with the text and the first words are heard soon.
constexpr qsizetype kPieceLength = 1000;
// Clips handed to the output and not yet heard, at most: one playing and one ready behind it.
constexpr int kClipsAhead = 2;

bool endsSentence(QChar c) {
    return c == u'.' || c == u'!' || c == u'?' || c == u';' || c == u':' || c == u'\n';
}

// The text cut into pieces of at most kPieceLength characters: after the end of a sentence where there is
// one, else after a space, else (one endless word) at the limit, never inside a surrogate pair.
QStringList speechPieces(const QString& text) {
    QStringList pieces;
    qsizetype start = 0;
    while (text.size() - start > kPieceLength) {
        const qsizetype limit = start + kPieceLength;
        const qsizetype floor = start + kPieceLength / 4;
        qsizetype cut = -1;
        for (qsizetype i = limit; i > floor && cut < 0; --i) {
            if (text[i].isSpace() && endsSentence(text[i - 1]))
                cut = i;
        }
        for (qsizetype i = limit; i > floor && cut < 0; --i) {
            if (text[i].isSpace())
                cut = i;
        }
        if (cut < 0)
            cut = text[limit - 1].isHighSurrogate() ? limit - 1 : limit;
        pieces.append(text.mid(start, cut - start));
        start = cut;
    }
    if (start < text.size())
        pieces.append(text.mid(start));
    return pieces;
}

} // namespace

// The queue behind a synthesiser. Work off the main thread and the output's callbacks reach it only through
// weak references, so that none of them outlives the synthesiser.
class SpeechSynthesizer::Pipeline final : public std::enable_shared_from_this<Pipeline> {
public:
    explicit Pipeline(std::unique_ptr<AudioOutput> output) : m_output(std::move(output)) {}
    ~Pipeline() { m_output->stop(); }
    Q_DISABLE_COPY_MOVE(Pipeline)

    void enqueue(const SpeechUtterance& utterance) {
        const std::optional<SpeechSynthesisVoice> voice =
            utterance.voice() ? utterance.voice() : defaultVoice();
        const QString voiceIdentifier = voice ? voice->identifier() : QString();
        const int rate = int(std::lround(utterance.rate()));
        for (QString& text : speechPieces(utterance.speechString()))
            m_pieces.push_back({std::move(text), voiceIdentifier, rate});
        pump();
    }

    void stop() {
        ++m_generation;
        m_pieces.clear();
        m_synthesizing = false;
        m_clipsInOutput = 0;
        m_output->stop();
    }

    bool busy() const { return m_synthesizing || m_clipsInOutput > 0 || !m_pieces.empty(); }

private:
    struct Piece {
        QString text;
        QString voiceIdentifier;
        int rate = 0;
    };

    // Starts the next synthesis when the output has room for another clip.
    void pump() {
        if (m_synthesizing || m_clipsInOutput >= kClipsAhead || m_pieces.empty())
            return;
        Piece piece = std::move(m_pieces.front());
        m_pieces.pop_front();
        m_synthesizing = true;
        const quint64 generation = m_generation;
        DispatchQueue::global().async([piece = std::move(piece), generation, weak = weak_from_this()] {
            Result<PcmAudio> audio =
                EspeakEngine::shared().synthesize(piece.text, piece.voiceIdentifier, piece.rate);
            DispatchQueue::main().async([audio = std::move(audio), generation, weak] {
                if (const auto pipeline = weak.lock())
                    pipeline->didSynthesize(audio, generation);
            });
        });
    }

    void didSynthesize(const Result<PcmAudio>& audio, quint64 generation) {
        if (generation != m_generation)
            return;
        m_synthesizing = false;
        if (!audio) {
            // The piece cannot be heard; the rest of the queue is still read.
            qCWarning(lcSpeech, "Speech skipped: %s", qPrintable(audio.error().localizedDescription()));
        } else if (audio.value().sampleCount() > 0) {
            ++m_clipsInOutput;
            m_output->play(audio.value(), [weak = weak_from_this(), generation] {
                if (const auto pipeline = weak.lock())
                    pipeline->didPlay(generation);
            });
        }
        pump();
    }

    void didPlay(quint64 generation) {
        if (generation != m_generation)
            return;
        --m_clipsInOutput;
        pump();
    }

    std::unique_ptr<AudioOutput> m_output;
    std::deque<Piece> m_pieces; // waiting for synthesis, in speaking order
    bool m_synthesizing = false;
    int m_clipsInOutput = 0;
    // Bumped by stop, so that results of work started before it are dropped.
    quint64 m_generation = 0;
};

SpeechSynthesizer::SpeechSynthesizer() : SpeechSynthesizer(Services::get<AudioOutputFactory>()->make()) {}

SpeechSynthesizer::SpeechSynthesizer(std::unique_ptr<AudioOutput> output)
    : m_pipeline(std::make_shared<Pipeline>(output ? std::move(output) : std::make_unique<QtAudioOutput>())) {
}

SpeechSynthesizer::~SpeechSynthesizer() = default;

void SpeechSynthesizer::speak(const SpeechUtterance& utterance) {
    m_pipeline->enqueue(utterance);
}

void SpeechSynthesizer::stopSpeaking() {
    m_pipeline->stop();
}

bool SpeechSynthesizer::isSpeaking() const {
    return m_pipeline->busy();
}

std::optional<SpeechSynthesisVoice> SpeechSynthesizer::defaultVoice() {
    const QString current = SpeechSynthesisVoice::currentLanguageCode();
    if (auto voice = SpeechSynthesisVoice::withLanguage(current))
        return voice;
    return SpeechSynthesisVoice::withLanguage(current.section(u'-', 0, 0));
}

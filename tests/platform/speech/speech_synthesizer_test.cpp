/*
 * Tests the speech stack: voice lookup by language code, clamping of utterance rates, and a
 * SpeechSynthesizer that queues utterances, synthesises them off the main thread and hands PCM
 * clips to an audio output. Most tests inject a RecordingAudioOutput that writes into the
 * HeardSpeech log in m_log, so a test can hold playback, release clips one at a time with playOne,
 * and count clips and stops. A typical test speaks, waits with waitUntil until isSpeaking turns
 * false, then checks clip counts, durations against a words-per-minute window, and loudness
 * through rms. The last two tests drive the real QtAudioOutput instead.
 */
#include "SpeechDoubles.h"
#include "TestSupport.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Services.h"
#include "platform/speech/AudioOutput.h"
#include "platform/speech/EspeakEngine.h"
#include "platform/speech/QtAudioOutput.h"
#include "platform/speech/SpeechSynthesisVoice.h"
#include "platform/speech/SpeechSynthesizer.h"
#include "platform/speech/SpeechUtterance.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Root mean square of the clip, reading its raw bytes as signed 16-bit samples; an empty clip
// returns 0 rather than dividing by zero. The tests treat a value above 300 as audible speech.
double rms(const PcmAudio& audio) {
    const auto* samples = reinterpret_cast<const qint16*>(audio.samples.constData());
    double sum = 0;
    for (qsizetype i = 0; i < audio.sampleCount(); ++i)
        sum += double(samples[i]) * samples[i];
    return audio.sampleCount() ? std::sqrt(sum / double(audio.sampleCount())) : 0.0;
}

// Used where one text comes back as many clips, so that their combined length can be judged.
double totalSeconds(const std::vector<PcmAudio>& clips) {
    double seconds = 0;
    for (const PcmAudio& clip : clips)
        seconds += clip.durationSeconds();
    return seconds;
}

// Speech of `words` words at `rate` words per minute lasts about words / rate minutes; espeak adds pauses
// at clause ends, so the window is generous on the long side.
void expectPlausibleLength(double seconds, int words, float rate) {
    // Example: kShort has 2 words at 175, so expected is about 0.686 s and the accepted window is
    // (0.343, 1.897) s; the +0.8 gives very short phrases room.
    const double expected = words * 60.0 / rate;
    EXPECT_GT(seconds, 0.5 * expected) << words << " words at " << rate;
    EXPECT_LT(seconds, 1.6 * expected + 0.8) << words << " words at " << rate;
}

// Splits on single spaces and drops empty pieces: "Hello there." counts 2, and kLong counts 27.
int wordCount(const QString& text) {
    return int(text.split(u' ', Qt::SkipEmptyParts).size());
}

const QString kShort = QStringLiteral("Hello there.");
const QString kLong =
    QStringLiteral("Printed pages become editable text on the phone, and the saved scans stay in "
                   "a history that can be opened again whenever the reader wants them back.");

// Every synthesizer from makeSynthesizer writes into the same m_log. The output holds its own
// shared pointer to it, so the log stays readable after a synthesizer is destroyed.
class SpeechSynthesizerTest : public ::testing::Test {
protected:
    std::unique_ptr<SpeechSynthesizer> makeSynthesizer() {
        return std::make_unique<SpeechSynthesizer>(std::make_unique<RecordingAudioOutput>(m_log));
    }

    // withLanguage returns an optional, so the voice passed to setVoice may be empty; here en-US
    // is expected to exist.
    static SpeechUtterance utterance(const QString& text, float rate = SpeechUtterance::defaultSpeechRate()) {
        SpeechUtterance result(text);
        result.setVoice(SpeechSynthesisVoice::withLanguage(QStringLiteral("en-US")));
        result.setRate(rate);
        return result;
    }

    // ASSERT_TRUE in a helper returns only from the helper, not from the calling test. The 120 s
    // limit covers long texts at slow rates.
    static void waitUntilQuiet(const SpeechSynthesizer& synthesizer) {
        ASSERT_TRUE(waitUntil([&] { return !synthesizer.isSpeaking(); }, 120000));
    }

    std::shared_ptr<HeardSpeech> m_log = std::make_shared<HeardSpeech>();
};

// Lookup ignores case and surrounding spaces and accepts an underscore for the hyphen. Unknown
// codes and the empty string find no voice.
TEST(SpeechSynthesisVoice, IsFoundByExactLanguage) {
    struct Case {
        const char* code;
        bool found;
        const char* language;
        const char* identifier;
    };
    const Case cases[] = {
        {"en-US", true, "en-US", "gmw/en-US"},
        {"en_us", true, "en-US", "gmw/en-US"},
        {" EN-us ", true, "en-US", "gmw/en-US"},
        {"fr-FR", true, "fr-FR", "roa/fr"},
        {"xx-YY", false, "", ""},
        {"klingon", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto voice = SpeechSynthesisVoice::withLanguage(QString::fromUtf8(c.code));
        ASSERT_EQ(voice.has_value(), c.found);
        if (voice) {
            EXPECT_EQ(voice->language(), QString::fromUtf8(c.language));
            EXPECT_EQ(voice->identifier(), QString::fromUtf8(c.identifier));
            EXPECT_FALSE(voice->name().isEmpty());
        }
    }
    EXPECT_EQ(SpeechSynthesisVoice::withLanguage(QStringLiteral("en-US"))->name(),
              QStringLiteral("English (America)"));
}

// Rates are kept within [80, 450]. NaN and both infinities fall back to the 175 default instead of
// being clamped, so +infinity gives 175 and not 450.
TEST(SpeechUtterance, RateStaysWithinTheEngineRange) {
    struct Case {
        float asked;
        float kept;
    };
    const Case cases[] = {
        {175.0f, 175.0f},
        {120.0f, 120.0f},
        {SpeechUtterance::defaultSpeechRate() / 2.5f, 80.0f}, // the read-aloud rate, below the floor
        {0.0f, 80.0f},
        {-5.0f, 80.0f},
        {1000.0f, 450.0f},
        {std::numeric_limits<float>::quiet_NaN(), 175.0f},
        {std::numeric_limits<float>::infinity(), 175.0f},
    };
    EXPECT_EQ(SpeechUtterance::defaultSpeechRate(), 175.0f);
    EXPECT_EQ(SpeechUtterance(QStringLiteral("x")).rate(), 175.0f);
    for (const Case& c : cases) {
        SpeechUtterance utterance(QStringLiteral("x"));
        utterance.setRate(c.asked);
        EXPECT_EQ(utterance.rate(), c.kept) << c.asked;
    }
}

// holdPlayback keeps clips unplayed at the output, so the test can see both queued before letting
// either finish.
TEST_F(SpeechSynthesizerTest, QueuedUtterancesArePlayedOneAfterTheOtherInOrder) {
    m_log->holdPlayback = true;
    auto synthesizer = makeSynthesizer();
    synthesizer->speak(utterance(kShort));
    synthesizer->speak(utterance(kLong));
    // Synthesis happens off the main thread: nothing can have reached the output before the loop turns.
    EXPECT_TRUE(m_log->clips.empty());
    EXPECT_TRUE(synthesizer->isSpeaking());

    // Waits until both clips have reached the output before releasing any of them.
    ASSERT_TRUE(waitUntil([&] { return m_log->clips.size() == 2; }, 60000));
    // Both wait at the output, in the order they were spoken; the output plays them in that order.
    m_log->playOne();
    m_log->playOne();
    waitUntilQuiet(*synthesizer);

    ASSERT_EQ(m_log->clips.size(), 2u);
    // Checks the first clip's sample rate and, below, that each clip is loud enough to hold
    // speech.
    EXPECT_EQ(m_log->clips[0].sampleRate, 22050);
    expectPlausibleLength(m_log->clips[0].durationSeconds(), wordCount(kShort), 175.0f);
    expectPlausibleLength(m_log->clips[1].durationSeconds(), wordCount(kLong), 175.0f);
    EXPECT_LT(m_log->clips[0].durationSeconds(), m_log->clips[1].durationSeconds());
    for (const PcmAudio& clip : m_log->clips)
        EXPECT_GT(rms(clip), 300.0);
}

// Playback is not held, so both clips play through on their own.
TEST_F(SpeechSynthesizerTest, TheReadAloudRateGivesLongerAudioThanTheDefault) {
    auto synthesizer = makeSynthesizer();
    synthesizer->speak(utterance(kLong));
    synthesizer->speak(utterance(kLong, SpeechUtterance::defaultSpeechRate() / 2.5f));
    waitUntilQuiet(*synthesizer);

    ASSERT_EQ(m_log->clips.size(), 2u);
    const double normal = m_log->clips[0].durationSeconds();
    const double slow = m_log->clips[1].durationSeconds();
    // The slow rate of 70 is clamped to 80: 27 words give about 20.25 s, accepted in (10.1, 33.2)
    // s.
    expectPlausibleLength(slow, wordCount(kLong), 80.0f);
    // 175 against 80 words per minute: about twice as long.
    EXPECT_GT(slow, 1.5 * normal);
}

// "xx-YY" finds no voice, so this utterance carries none and must still be spoken like the en-US
// one.
TEST_F(SpeechSynthesizerTest, AnUtteranceWithoutVoiceIsReadInTheDefaultVoice) {
    SpeechUtterance voiceless(kShort);
    voiceless.setVoice(SpeechSynthesisVoice::withLanguage(QStringLiteral("xx-YY")));
    ASSERT_FALSE(voiceless.voice().has_value());

    auto synthesizer = makeSynthesizer();
    synthesizer->speak(voiceless);
    synthesizer->speak(utterance(kShort));
    waitUntilQuiet(*synthesizer);

    ASSERT_EQ(m_log->clips.size(), 2u);
    expectPlausibleLength(m_log->clips[0].durationSeconds(), wordCount(kShort), 175.0f);
    EXPECT_GT(rms(m_log->clips[0]), 300.0);
    expectPlausibleLength(m_log->clips[1].durationSeconds(), wordCount(kShort), 175.0f);
}

// defaultVoice follows QLocale::setDefault. de-CH falls back to plain "de", and the C locale
// yields no voice at all.
TEST(SpeechSynthesizerDefaultVoice, FollowsTheUserLanguage) {
    struct Case {
        QLocale locale;
        const char* language; // empty: none, so espeak's own default voice speaks
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "en-US"},
        {QLocale(QLocale::French, QLocale::France), "fr-FR"},
        {QLocale(QLocale::German, QLocale::Switzerland), "de"}, // no Swiss voice: the language alone
        {QLocale::c(), ""},
    };
    // Holds the default locale from before the loop; it is restored below so later tests see it
    // unchanged. EXPECT failures do not leave the loop early.
    const QLocale saved;
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        const auto voice = SpeechSynthesizer::defaultVoice();
        EXPECT_EQ(voice ? voice->language() : QString(), QString::fromUtf8(c.language))
            << c.locale.name().toStdString();
    }
    QLocale::setDefault(saved);
}

// Each odd text is followed by "Done.", which must still be heard. An empty text gives no clip,
// while whitespace alone still gives one.
TEST_F(SpeechSynthesizerTest, OddTextsNeitherCrashNorStopTheQueue) {
    struct Case {
        QString text;
        bool heard;
    };
    const Case cases[] = {
        {QString(), false},
        {QStringLiteral("   \n\t "), true},
        {QStringLiteral("one") + QChar(u'\0') + QStringLiteral(" two three four five six seven"), true},
        {QStringLiteral("<speak>[[h@l'oU]]</speak> & \"quotes\""), true},
        {QStringLiteral("\u00e9t\u00e9 \u2211 \u2713 ") + QString::fromUcs4(U"\U0001F600"), true},
        {QString(1, QChar(0xD800)) + QStringLiteral(" lone surrogate"), true},
        {QStringLiteral("a&b=c d\n\u00e9#"), true},
    };
    auto synthesizer = makeSynthesizer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Cleared for each case so the count refers only to that case's two utterances.
        m_log->clips.clear();
        synthesizer->speak(utterance(c.text));
        synthesizer->speak(utterance(QStringLiteral("Done.")));
        waitUntilQuiet(*synthesizer);
        ASSERT_EQ(m_log->clips.size(), c.heard ? 2u : 1u);
        // The last clip is always "Done.", one word: expected about 0.343 s, accepted in (0.171,
        // 1.349) s.
        expectPlausibleLength(m_log->clips.back().durationSeconds(), 1, 175.0f);
    }
    // The whole text is read past a NUL character: longer than its first word alone.
    m_log->clips.clear();
    synthesizer->speak(utterance(QStringLiteral("one")));
    // cases[2] is the text with the NUL; seven words after it must make it much longer than "one"
    // alone.
    synthesizer->speak(utterance(cases[2].text));
    waitUntilQuiet(*synthesizer);
    ASSERT_EQ(m_log->clips.size(), 2u);
    EXPECT_GT(m_log->clips[1].durationSeconds(), 2.0 * m_log->clips[0].durationSeconds());
}

// 200 sentences of 11 words each, followed by 1500 letters with no space, so the text has to be
// cut even where there is no word break.
TEST_F(SpeechSynthesizerTest, AVeryLongTextIsReadPieceByPieceWithBoundedAudioAhead) {
    QStringList sentences;
    for (int i = 0; i < 200; ++i)
        sentences << QStringLiteral("The quick brown fox jumps over the lazy dog number %1.").arg(i);
    const QString text = sentences.join(u' ') + u' ' + QString(1500, u'z'); // ends in one endless word
    m_log->holdPlayback = true;
    auto synthesizer = makeSynthesizer();
    // The highest rate keeps the total reading time down.
    synthesizer->speak(utterance(text, SpeechUtterance::maximumSpeechRate()));
    EXPECT_TRUE(m_log->clips.empty());

    // Two clips reach the output and then, with none played, synthesis must pause.
    ASSERT_TRUE(waitUntil([&] { return m_log->clips.size() == 2; }, 60000));
    // While the output holds two clips unheard, nothing more is synthesised.
    runFor(300);
    EXPECT_EQ(m_log->clips.size(), 2u);

    // Releases one clip at a time and records the largest backlog seen at the output, which must
    // never exceed two.
    std::size_t mostWaiting = 0;
    while (synthesizer->isSpeaking()) {
        if (!m_log->unplayed.empty())
            m_log->playOne();
        ASSERT_TRUE(waitUntil([&] { return !m_log->unplayed.empty() || !synthesizer->isSpeaking(); }, 60000));
        mostWaiting = std::max(mostWaiting, m_log->unplayed.size());
    }
    EXPECT_LE(mostWaiting, 2u);
    // At least one clip per 1000 characters of text (integer division), so pieces are bounded in
    // size.
    EXPECT_GE(m_log->clips.size(), std::size_t(text.size() / 1000));
    for (const PcmAudio& clip : m_log->clips)
        EXPECT_GT(clip.durationSeconds(), 0.5);
    // Only the 2200 sentence words are counted; the long z-run is left out of the estimate.
    expectPlausibleLength(totalSeconds(m_log->clips), 200 * 11, SpeechUtterance::maximumSpeechRate());
}

// Each destruction must call stop on the output exactly once, which the stops counter records.
TEST_F(SpeechSynthesizerTest, DestroyingItWithQueuedUtterancesSilencesIt) {
    // Destroyed while the first piece is still being synthesised.
    auto synthesizer = makeSynthesizer();
    synthesizer->speak(utterance(kLong));
    synthesizer.reset();
    EXPECT_EQ(m_log->stops, 1);

    // Destroyed with one clip at the output and more queued behind it.
    m_log->holdPlayback = true;
    synthesizer = makeSynthesizer();
    for (int i = 0; i < 4; ++i)
        synthesizer->speak(utterance(kLong));
    ASSERT_TRUE(waitUntil([&] { return !m_log->clips.empty(); }, 60000));
    synthesizer.reset();
    EXPECT_EQ(m_log->stops, 2);
    // Clips that were waiting at the output are dropped when the synthesizer is destroyed.
    EXPECT_TRUE(m_log->unplayed.empty());

    // Work still in flight finds the synthesiser gone and reaches no output.
    const std::size_t heard = m_log->clips.size();
    runFor(500);
    drainMainQueue();
    EXPECT_EQ(m_log->clips.size(), heard);
}

// stopSpeaking must report quiet at once. The second long utterance, queued at that point, must
// never appear later.
TEST_F(SpeechSynthesizerTest, StoppingForgetsTheQueueAndLaterUtterancesStillSpeak) {
    m_log->holdPlayback = true;
    auto synthesizer = makeSynthesizer();
    synthesizer->speak(utterance(kLong));
    synthesizer->speak(utterance(kLong));
    ASSERT_TRUE(waitUntil([&] { return !m_log->clips.empty(); }, 60000));
    synthesizer->stopSpeaking();
    EXPECT_FALSE(synthesizer->isSpeaking());

    m_log->holdPlayback = false;
    m_log->clips.clear();
    synthesizer->speak(utterance(kShort));
    waitUntilQuiet(*synthesizer);
    // The extra 300 ms gives any leftover clip from the stopped queue time to arrive, so the count
    // of one is meaningful.
    runFor(300);
    ASSERT_EQ(m_log->clips.size(), 1u);
    expectPlausibleLength(m_log->clips[0].durationSeconds(), wordCount(kShort), 175.0f);
}

// The override installs a factory for the block. A default-constructed synthesizer takes its
// output from it, and is destroyed before the override because it was declared after it.
TEST_F(SpeechSynthesizerTest, TheOutputFactoryReachesSynthesizersMadeWithoutAnOutput) {
    {
        ScopedOverride<AudioOutputFactory> outputs{std::make_shared<RecordingAudioOutputs>(m_log)};
        SpeechSynthesizer synthesizer;
        synthesizer.speak(utterance(kShort));
        waitUntilQuiet(synthesizer);
    }
    EXPECT_EQ(m_log->clips.size(), 1u);
}

// The real output: clips end in the order given, whether or not a device plays them, and a stopped output
// calls back no more.
TEST(QtAudioOutput, EndsEveryClipInOrder) {
    // An empty voice string and a rate of 175 are passed straight to the engine, skipping
    // SpeechUtterance.
    const Result<PcmAudio> word = EspeakEngine::shared().synthesize(QStringLiteral("Yes."), QString(), 175);
    ASSERT_TRUE(word.ok());
    std::vector<int> ended;
    {
        QtAudioOutput output;
        output.play(word.value(), [&] { ended.push_back(0); });
        // An empty clip still gets its callback, in order between the other two.
        output.play(PcmAudio{}, [&] { ended.push_back(1); });
        output.play(word.value(), [&] { ended.push_back(2); });
        ASSERT_TRUE(waitUntil([&] { return ended.size() == 3; }, 60000));
        EXPECT_EQ(ended, (std::vector<int>{0, 1, 2}));

        output.play(word.value(), [&] { ended.push_back(3); });
        // Stopping right after play means callback 3 never fires, which the wait for four entries
        // ending in 4 confirms.
        output.stop();
        runFor(300);
        output.play(word.value(), [&] { ended.push_back(4); });
        ASSERT_TRUE(waitUntil([&] { return ended.size() == 4; }, 60000));
        EXPECT_EQ(ended.back(), 4);
        // Queued just before the output is destroyed at the end of the block, so callback 5 never
        // runs.
        output.play(word.value(), [&] { ended.push_back(5); });
    }
    runFor(300);
    EXPECT_EQ(ended.size(), 4u);
}

// The real output on the default audio device. Without a device (as on CI) nothing is heard and the queue
// still moves on; with one, the two readings are heard.
TEST(SpeechSynthesizerOnTheDefaultDevice, ReadsItsQueueToTheEnd) {
    // No output is injected, so the real default device, or none at all, is used.
    SpeechSynthesizer synthesizer;
    SpeechUtterance first(kShort);
    first.setVoice(SpeechSynthesisVoice::withLanguage(QStringLiteral("en-US")));
    // 175 / 2.5 is 70, which the utterance clamps to 80.
    first.setRate(SpeechUtterance::defaultSpeechRate() / 2.5f);
    synthesizer.speak(first);
    // This utterance has no voice set, so the synthesizer's default voice reads it.
    synthesizer.speak(SpeechUtterance(QStringLiteral("Goodbye.")));
    EXPECT_TRUE(synthesizer.isSpeaking());
    // EXPECT rather than ASSERT: the test still ends normally, because the synthesizer is a local
    // object destroyed on return.
    EXPECT_TRUE(waitUntil([&] { return !synthesizer.isSpeaking(); }, 60000));
}

} // namespace

/*
 * Checks text recognition from bitmap to observations. A bitmap goes through
 * ImageRequestHandler::perform with one RecognizeTextRequest, whose completion records into an
 * Outcome the error, the call count and the results. Drawn pages, photos from the test data and
 * printed sample pages are read by the real Tesseract engine at several worker counts and
 * rotations, and the text is compared with what was printed. Scripted engine doubles, put in place
 * by ScopedOverride, check that results pass through unchanged and that a failure reaches both the
 * completion and perform's return value.
 */
#include "PrintedPages.h"
#include "RecognitionDoubles.h"
#include "TestSupport.h"

#include "platform/core/Services.h"
#include "platform/media/Image.h"
#include "platform/vision/ImageRequestHandler.h"
#include "platform/vision/RecognizeTextRequest.h"
#include "platform/vision/TesseractEngine.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>
#include <gtest/gtest.h>

#include <vector>

namespace {
const QStringList threeLines = {QStringLiteral("Glyphora reads printed text"),
                                QStringLiteral("The quick brown fox jumps"),
                                QStringLiteral("over 12 lazy dogs today")};

// Lines of text in a large clear font, black on white, turned by `degrees` as a hand-held photo would be.
QImage page(const QStringList& lines, double degrees = 0) {
    // Height is 140 plus 110 per line, and baselines start at 120 and step by 110. For three lines
    // the image is 470 px high with baselines at 120, 230 and 340.
    QImage image(1400, 140 + 110 * int(lines.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Qt substitutes another family if this one is not installed.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(48);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(80, 120 + 110 * i, lines[i]);
    // The painter is ended before the image is returned or turned, so all drawing has reached the
    // pixels.
    painter.end();
    if (degrees == 0)
        return image;
    // Turning enlarges the bounding box. Drawing the turned image over a white RGB32 canvas fills
    // any uncovered corners with white and drops any alpha.
    QImage turned = image.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    QImage flat(turned.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, turned);
    return flat;
}

// What one perform call produced. `completions` counts completion calls, and `results` is the
// request's results as they stood at the last completion.
struct Outcome {
    std::optional<Error> performError;
    int completions = 0;
    std::optional<Error> completionError;
    std::optional<RecognizeTextRequest::Observations> results;
};

Outcome perform(const QImage& bitmap) {
    // `run` is captured by reference, and the tests read it right after perform returns, so they
    // rely on the completion having run by then.
    Outcome run;
    auto request = std::make_shared<RecognizeTextRequest>(
        [&run](RecognizeTextRequest& done, std::optional<Error> error) {
            ++run.completions;
            run.completionError = error;
            run.results = done.results();
        });
    ImageRequestHandler handler(bitmap, QVariantMap());
    // perform takes a list of requests; here it holds exactly one.
    run.performError = handler.perform({request});
    return run;
}

// Each observation's best reading; an empty optional for a line without any.
std::vector<std::optional<QString>> bestStrings(const RecognizeTextRequest::Observations& observations) {
    std::vector<std::optional<QString>> strings;
    for (const auto& observation : observations) {
        // The cast gives null for an observation of another kind. EXPECT records the failure but
        // the loop goes on and pushes an empty optional for that entry.
        const auto line = std::dynamic_pointer_cast<RecognizedTextObservation>(observation);
        EXPECT_TRUE(line) << "an observation of another kind";
        const QList<RecognizedText> best = line ? line->topCandidates(1) : QList<RecognizedText>();
        // A line with no candidates, or a non-text observation, contributes nullopt.
        strings.push_back(best.isEmpty() ? std::nullopt : std::optional(best.first().string()));
    }
    return strings;
}

// The lines' best readings joined as the text screen joins them.
QString textOf(const RecognizeTextRequest::Observations& observations) {
    QStringList lines;
    // Entries without a reading are skipped. With no observations the result is an empty string,
    // which the blank-image test expects.
    for (const auto& string : bestStrings(observations))
        if (string)
            lines << *string;
    return lines.join(QLatin1Char('\n'));
}

// The picture in the file as the app decodes it; a null image when there is none.
QImage imageFile(const QString& path) {
    return Image::fromFile(path)->bitmap().value_or(QImage());
}

// Printed words that `read` misses or gets wrong, and words it adds, in any order (a table's columns may
// be read one after the other).
qsizetype wordErrors(const QString& read, const QString& printed) {
    const QRegularExpression space(QStringLiteral("\\s+"));
    QStringList left = read.split(space, Qt::SkipEmptyParts);
    qsizetype missed = 0;
    for (const QString& word : printed.split(space, Qt::SkipEmptyParts)) {
        if (!left.removeOne(word))
            ++missed;
    }
    return std::max(missed, qsizetype(left.size()));
}

// Wraps candidates as a text observation for the scripted engine's results.
std::shared_ptr<Observation> textLine(QList<RecognizedText> candidates) {
    return std::make_shared<RecognizedTextObservation>(std::move(candidates));
}
} // namespace

// Confidence must lie in (0.5, 1], and a line's best string carries no trailing newline.
TEST(TextRecognizer, ThreeLinesComeBackAsThreeObservationsInOrder) {
    const Outcome run = perform(page(threeLines));
    EXPECT_FALSE(run.performError.has_value());
    EXPECT_EQ(run.completions, 1);
    EXPECT_FALSE(run.completionError.has_value());
    ASSERT_TRUE(run.results.has_value());
    const auto strings = bestStrings(*run.results);
    ASSERT_EQ(strings.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(strings[i].value_or(QStringLiteral("<none>")), threeLines[qsizetype(i)]);
    const auto first = std::dynamic_pointer_cast<RecognizedTextObservation>(run.results->first());
    const QList<RecognizedText> best = first->topCandidates(1);
    ASSERT_EQ(best.size(), 1);
    EXPECT_GT(best.first().confidence(), 0.5f);
    EXPECT_LE(best.first().confidence(), 1.0f);
    EXPECT_FALSE(best.first().string().endsWith(QLatin1Char('\n')));
}

TEST(TextRecognizer, TransparentBackgroundReadsAsWhitePaper) {
    const QImage opaque = page(threeLines);
    QImage clear(opaque.size(), QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x)
            clear.setPixel(x, y, qRgba(0, 0, 0, 255 - qGray(opaque.pixel(x, y)))); // black ink on nothing
    const Outcome run = perform(clear);
    ASSERT_TRUE(run.results.has_value());
    const auto strings = bestStrings(*run.results);
    ASSERT_EQ(strings.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(strings[i].value_or(QStringLiteral("<none>")), threeLines[qsizetype(i)]);
}

TEST(TextRecognizer, SkewedPhotoIsStraightenedAndEveryRecognizerCountGivesTheSameLines) {
    // A three-degree turn; one worker and three workers must give the same three lines.
    const QImage skewed = page(threeLines, 3.0);
    for (const int workers : {1, 3}) {
        SCOPED_TRACE(workers);
        TesseractEngine::Settings settings = TesseractEngine::defaultSettings();
        settings.workerCount = workers;
        // The override swaps the engine only for this iteration, so each worker count gets its own
        // engine.
        ScopedOverride<OcrEngine> engine{std::make_shared<TesseractEngine>(settings)};
        const Outcome run = perform(skewed);
        ASSERT_TRUE(run.results.has_value());
        const auto strings = bestStrings(*run.results);
        ASSERT_EQ(strings.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(strings[i].value_or(QStringLiteral("<none>")), threeLines[qsizetype(i)]);
    }
}

TEST(TextRecognizer, ImagesWithoutTextGiveNoText) {
    QImage blank(900, 600, QImage::Format_RGB32);
    blank.fill(QColor(246, 244, 238));
    QImage shapes = blank.copy();
    QPainter painter(&shapes);
    painter.setBrush(Qt::darkGray);
    painter.drawEllipse(QRect(250, 150, 400, 300));
    painter.end();
    const struct {
        const char* name;
        QImage image;
        // Sample files that did not load are skipped (see below); every other image must have
        // loaded.
        bool sample; // from the OCR samples, which may not be here
    } cases[] = {
        {"blank", blank, false},
        {"shapes", shapes, false},
        // Shadows and paper grain, in which recognition used to read invented lines.
        {"blank sheet in shadow", imageFile(QStringLiteral(GLYPHORA_TEST_DATA "/blank-sheet-in-shadow.jpg")),
         false},
        {"p08", imageFile(QStringLiteral(GLYPHORA_OCR_SAMPLES "/p08_blank_sheet.jpg")), true},
        {"p09", imageFile(QStringLiteral(GLYPHORA_OCR_SAMPLES "/p09_blank_shadow_grain.jpg")), true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        if (testCase.sample && testCase.image.isNull())
            continue;
        ASSERT_FALSE(testCase.image.isNull());
        const Outcome run = perform(testCase.image);
        EXPECT_FALSE(run.performError.has_value());
        ASSERT_TRUE(run.results.has_value());
        // Read as text, the result must be empty: no observation gives a non-empty best reading.
        EXPECT_EQ(textOf(*run.results), QString());
    }
}

TEST(TextRecognizer, ShortPrintedLinesOnGrainyShadowedPaperAreKept) {
    const struct {
        const char* file;
        QString text;
    } cases[] = {{"/short-line-room-214.jpg", QStringLiteral("Room 214")},
                 {"/short-line-contents.jpg", QStringLiteral("Contents")}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.file);
        // Each short line must come back alone and exact, with no invented lines around it.
        const QImage photo = imageFile(QLatin1String(GLYPHORA_TEST_DATA) + QLatin1String(testCase.file));
        ASSERT_FALSE(photo.isNull());
        const Outcome run = perform(photo);
        ASSERT_TRUE(run.results.has_value());
        EXPECT_EQ(textOf(*run.results), testCase.text);
    }
}

TEST(TextRecognizer, PhotoIsReadTheSameWhicheverWayItIsStoredOrTurned) {
    // A piece of a phone photo of a letter: three lines, a shadow at the right.
    const QString truth = QStringLiteral(
        "The simple make compiles a version of bc with fixed parameters for the recursive\n"
        "multiplication algorithm. The fixed parameter is the number of digits where a sequential\n"
        "algorithm is used instead of the recursive algorithm. It is set to a value that is known");
    const QImage upright = imageFile(QStringLiteral(GLYPHORA_TEST_DATA "/paragraph-photo.jpg"));
    ASSERT_FALSE(upright.isNull());
    QBuffer stored;
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    // The upright photo is turned a quarter anticlockwise and saved as JPEG at quality 95 into
    // memory, ready to be tagged.
    ASSERT_TRUE(upright.transformed(QTransform().rotate(-90)).save(&stored, "JPEG", 95));
    const struct {
        const char* name;
        QImage bitmap;
    } cases[] = {
        {"upright", upright},
        // Stored turned, with the EXIF tag that says how to show it, as a phone stores a portrait photo:
        // the image comes out upright.
        {"tagged", Image::fromData(withOrientationTag(stored.data(), 6))->bitmap().value_or(QImage())},
        // Photographed turned, with no tag: recognition finds the way up.
        {"turned clockwise", upright.transformed(QTransform().rotate(90))},
        {"upside down", upright.transformed(QTransform().rotate(180))},
        {"turned anticlockwise", upright.transformed(QTransform().rotate(-90))},
    };
    // A quarter turn swaps width and height, so for this photo equal sizes show the tag was
    // applied when decoding.
    ASSERT_EQ(cases[1].bitmap.size(), upright.size());
    // Every storage and turn case must read exactly `truth` with each of the two worker counts.
    for (const int workers : {0, 1}) {
        SCOPED_TRACE(workers);
        TesseractEngine::Settings settings = TesseractEngine::defaultSettings();
        settings.workerCount = workers;
        ScopedOverride<OcrEngine> engine{std::make_shared<TesseractEngine>(settings)};
        for (const auto& testCase : cases) {
            SCOPED_TRACE(testCase.name);
            ASSERT_FALSE(testCase.bitmap.isNull());
            const Outcome run = perform(testCase.bitmap);
            ASSERT_TRUE(run.results.has_value());
            EXPECT_EQ(textOf(*run.results), truth);
        }
    }
}

TEST(TextRecognizer, PagesWhoseLettersDoNotShowTheWayUpAreReadUprightWhicheverWayTheyAreTurned) {
    // Notices in capitals and digits, dates and amounts, addresses and two short lines: too few ascenders
    // and descenders to tell which way up they stand. Photographed turned with no tag, each reads as it
    // does upright, and upright ones are never turned.
    for (const int workers : {0, 1}) {
        SCOPED_TRACE(workers);
        TesseractEngine::Settings settings = TesseractEngine::defaultSettings();
        settings.workerCount = workers;
        ScopedOverride<OcrEngine> engine{std::make_shared<TesseractEngine>(settings)};
        for (const PrintedPage& page : PrintedPages::all()) {
            SCOPED_TRACE(page.name.toStdString());
            // With an empty read, wordErrors returns the number of printed words.
            const qsizetype words = wordErrors(QString(), page.text);
            qsizetype uprightErrors = 0;
            // Quarter 0 comes first, so `uprightErrors` is set before any turned reading is
            // compared with it.
            for (const int quarters : {0, 1, 2, 3}) {
                SCOPED_TRACE(quarters * 90);
                const Outcome run = perform(PrintedPages::turned(page.upright, quarters));
                ASSERT_TRUE(run.results.has_value());
                const QString text = textOf(*run.results);
                const qsizetype errors = wordErrors(text, page.text);
                if (quarters == 0) {
                    uprightErrors = errors;
                    // The upright reading may miss at most a fifth of the words, by integer
                    // division: 40 words allow 8 errors.
                    EXPECT_LE(errors, words / 5) << text.toStdString();
                }
                // As good as upright, give or take a word or two (a page lying on its side is scaled by
                // its letters' widths): a page read the wrong way up comes out as nearly all errors.
                EXPECT_LE(errors, uprightErrors + 2) << text.toStdString();
            }
        }
    }
}

TEST(TextRecognizer, BitmapWithoutPixelsFailsPerformWithoutCallingTheCompletion) {
    // A null QImage makes perform return NoPixels with a description, and the completion is never
    // called.
    const Outcome run = perform(QImage());
    ASSERT_TRUE(run.performError.has_value());
    EXPECT_TRUE(run.performError->is(RecognitionError::NoPixels));
    EXPECT_FALSE(run.performError->localizedDescription().isEmpty());
    EXPECT_EQ(run.completions, 0);
}

TEST(TextRecognizer, EngineDoubleResultsReachTheRequestAsGiven) {
    // Four results: a plain line, a line with no candidates, an observation of another kind, and a
    // line whose candidates are not in confidence order.
    const auto other = std::make_shared<OtherObservation>();
    auto engine = std::make_shared<ScriptedOcrEngine>(RecognizeTextRequest::Observations{
        textLine({RecognizedText("A", 0.9f)}), textLine({}), other,
        textLine(
            {RecognizedText("C-worse", 0.2f), RecognizedText("C", 0.8f), RecognizedText("C-mid", 0.5f)})});
    ScopedOverride<OcrEngine> fixed{engine};

    const Outcome run = perform(page({QStringLiteral("ignored")}));
    EXPECT_FALSE(run.performError.has_value());
    EXPECT_EQ(engine->calls, 1);
    ASSERT_TRUE(run.results.has_value());
    // All four arrive in their places, and the foreign observation is the same object that was
    // scripted.
    ASSERT_EQ(run.results->size(), 4);
    EXPECT_EQ(run.results->at(2), other);
    EXPECT_FALSE(std::dynamic_pointer_cast<RecognizedTextObservation>(run.results->at(2)));

    const auto empty = std::dynamic_pointer_cast<RecognizedTextObservation>(run.results->at(1));
    EXPECT_TRUE(empty->topCandidates(1).isEmpty());
    const auto third = std::dynamic_pointer_cast<RecognizedTextObservation>(run.results->at(3));
    const struct {
        int count;
        QStringList strings;
    } cases[] = {{0, {}}, {-1, {}}, {1, {"C"}}, {2, {"C", "C-mid"}}, {9, {"C", "C-mid", "C-worse"}}};
    for (const auto& testCase : cases) {
        QStringList strings;
        for (const RecognizedText& candidate : third->topCandidates(testCase.count))
            strings << candidate.string();
        EXPECT_EQ(strings, testCase.strings) << testCase.count;
    }
}

TEST(TextRecognizer, EngineFailureReachesTheCompletionAndPerform) {
    // The engine's failure reaches the completion once, leaves `results` empty, and is also what
    // perform returns.
    const Error failure(RecognitionError::RecognitionFailed, QStringLiteral("Engine broke."));
    ScopedOverride<OcrEngine> broken{std::make_shared<ScriptedOcrEngine>(failure)};
    const Outcome run = perform(page({QStringLiteral("ignored")}));
    EXPECT_EQ(run.completions, 1);
    ASSERT_TRUE(run.completionError.has_value());
    EXPECT_EQ(run.completionError->localizedDescription(), QStringLiteral("Engine broke."));
    EXPECT_FALSE(run.results.has_value());
    ASSERT_TRUE(run.performError.has_value());
    EXPECT_EQ(run.performError->localizedDescription(), QStringLiteral("Engine broke."));
}

TEST(TextRecognizer, OneRealEngineServesTheWholeRun) {
    // The default service is a TesseractEngine, and asking again returns the same pointer.
    const std::shared_ptr<OcrEngine> first = Services::get<OcrEngine>();
    EXPECT_TRUE(std::dynamic_pointer_cast<TesseractEngine>(first));
    EXPECT_EQ(Services::get<OcrEngine>(), first);
}

TEST(TextRecognizer, MissingModelIsAnErrorNotACrash) {
    QTemporaryDir emptyFolder;
    TesseractEngine::Settings settings = TesseractEngine::defaultSettings();
    // An empty folder as the data path yields a ModelUnavailable error through the completion and
    // perform, with no results.
    settings.dataPath = emptyFolder.path();
    ScopedOverride<OcrEngine> engine{std::make_shared<TesseractEngine>(settings)};
    const Outcome run = perform(page(threeLines));
    ASSERT_TRUE(run.completionError.has_value());
    EXPECT_TRUE(run.completionError->is(RecognitionError::ModelUnavailable));
    EXPECT_TRUE(run.performError.has_value());
    EXPECT_FALSE(run.results.has_value());
}

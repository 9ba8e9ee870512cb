/*
 * Tests of the text screen, which recognises the text on a chosen image, or shows the stored text
 * of a reopened scan, and puts it in its text view. Each test sets up its collaborators through
 * the fixture, such as a scripted or real OCR engine, the stored scans and an ad source, and swaps
 * them in with ScopedOverride for the rest of the test or the loop pass. It then pushes or shows
 * the screen and drains the main queue before it checks the view's text and the console lines. The
 * later tests cover the layout of huge texts, such as the wrap mode and the piece view, and when
 * banner loads happen relative to the text.
 */
#include "TextScreenFixture.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QJSValue>
#include <QQuickWindow>
#include <QTextOption>

namespace {

using Observations = QList<std::shared_ptr<Observation>>;

// A real, decodable image whose contents do not matter, for tests where the scripted engine
// decides the result.
std::shared_ptr<Image> anyImage() {
    return Image::fromQImage(renderedPage({QStringLiteral("x")}, {40, 40}));
}

// The scan record a saved scan leaves in the store, fetched back as the history list gets it.
std::shared_ptr<ManagedObject> storedScan(ManagedObjectContext& context, const QString& text) {
    saveTextRecord(QStringLiteral("/old/home/Documents/Pixel_ARCHIVE/DS2024-05-01 14:03:22 PM"), text,
                   QStringLiteral("B"), text, QStringLiteral("01/05/2024"));
    Result<ManagedObjectList> records = context.fetch(TextModel::entityName);
    // Takes the last fetched record as the one just saved; null when the fetch fails or finds no
    // record.
    return records.ok() && !records.value().isEmpty() ? records.value().last() : nullptr;
}

// Notes what the text view held when each banner load came; answers none of them.
class TextAtBannerLoad final : public AdSource {
public:
    // Records the view's text only for banner loads and only once `text` is set; the completion is
    // never called, so no ad ever arrives.
    void load(AdFormat format, const QString&, const AdRequest&, Completion) override {
        if (format == AdFormat::Banner && text)
            seen << text();
    }
    // Set by the test to read the text view's current text at the moment of the load.
    std::function<QString()> text;
    QStringList seen;
};

} // namespace

TEST_F(TextScreenTest, RecognisesARenderedPageWithTesseractIntoItsLinesInOrder) {
    presetText(QStringLiteral("before"));
    showImage(Image::fromQImage(renderedPage(
        {QStringLiteral("ALPHA BRAVO 12"), QStringLiteral("CHARLIE DELTA"), QStringLiteral("ECHO 345")})));

    // Recognition ran inside the appearance; the text arrives through the main queue.
    EXPECT_EQ(screenLines(), QStringList({"Recognized Text: ALPHA BRAVO 12\nCHARLIE DELTA\nECHO 345"}));
    // Still the old text right after showing, because the recognised text is delivered by a queued
    // call that has not run yet.
    EXPECT_EQ(shownText(), "before");
    drainMainQueue();
    EXPECT_EQ(shownText(), "ALPHA BRAVO 12\nCHARLIE DELTA\nECHO 345");
}

TEST_F(TextScreenTest, APageWithoutTextGivesTheEmptyText) {
    // A uniformly filled page with nothing on it, so recognition finds no line.
    QImage blank(600, 400, QImage::Format_RGB32);
    blank.fill(QColor(235, 232, 225));
    presetText(QStringLiteral("before"));
    showImage(Image::fromQImage(blank));
    drainMainQueue();
    EXPECT_EQ(screenLines(), QStringList({"Recognized Text: "}));
    // The console still writes its prefix, and the view is cleared instead of keeping "before".
    EXPECT_EQ(shownText(), "");
}

// Table-driven: each outcome is either a list of observations or an Error, which the scripted
// engine hands back unchanged.
TEST_F(TextScreenTest, JoinsTheBestReadingOfEachLineAndWritesTheConsoleLines) {
    const struct {
        const char* name;
        ScriptedOcrEngine::Outcome outcome;
        QString text; // what the text view holds afterwards ("before" when unchanged)
        QStringList lines;
    } cases[] = {
        {"three lines",
         Observations{line({"A"}), line({"B"}), line({"C"})},
         "A\nB\nC",
         {"Recognized Text: A\nB\nC"}},
        {"a line without a reading adds no line",
         Observations{line({"A"}), line({}), line({"C"})},
         "A\nC",
         {"Recognized Text: A\nC"}},
        {"a reading with a line break goes in unchanged",
         Observations{line({"A\nB", "AB"}), line({"C"})},
         "A\nB\nC",
         {"Recognized Text: A\nB\nC"}},
        {"no line at all", Observations{}, "", {"Recognized Text: "}},
        {"no line with a reading", Observations{line({}), line({})}, "", {"Recognized Text: "}},
        {"a finding of another kind spoils the whole list",
         Observations{line({"A"}), std::make_shared<OtherObservation>()},
         "before",
         {}},
        {"the engine fails",
         Error(RecognitionError::RecognitionFailed, "The page was unreadable."),
         "before",
         {"Error recognizing text: The page was unreadable.",
          "Error performing text recognition: The page was unreadable."}},
    };
    // Each case uses a fresh controller and an empty console, so neither text nor lines carry over
    // from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        console.clear();
        // The override lasts until the end of this pass, so the controller built below recognises
        // with this case's outcome.
        ScopedOverride<OcrEngine> scripted{std::make_shared<ScriptedOcrEngine>(c.outcome)};
        auto fresh = Storyboard::named("Main").instantiate<TextViewController>("TextViewController");
        fresh->view();
        // Preset before the push so a case that writes nothing can be told apart from one that
        // writes the empty text.
        fresh->txtView()->setProperty("text", "before");
        fresh->setSelectImage(anyImage());
        navigation->pushViewController(fresh, false);
        drainMainQueue();
        EXPECT_EQ(fresh->txtView()->property("text").toString(), c.text);
        EXPECT_EQ(screenLines(), c.lines);
        // Popping and draining leaves the navigation stack as it was before the next case pushes
        // its screen.
        navigation->popViewController(false);
        drainMainQueue();
    }
}

TEST_F(TextScreenTest, ResultsAbsentWriteAndShowNothing) {
    showText(QStringLiteral("before"));
    // A request that never ran; passing no results must be a no-op.
    RecognizeTextRequest neverRun(RecognizeTextRequest::Completion{});
    screen->handleRecognizedText(neverRun, std::nullopt);
    drainMainQueue();
    EXPECT_EQ(shownText(), "before");
    EXPECT_TRUE(screenLines().isEmpty());
}

// Undecodable data, a null QImage and a null pointer all give no bitmap, so recognition is never
// started.
TEST_F(TextScreenTest, AnImageWithoutABitmapChangesNothing) {
    auto engine = std::make_shared<ScriptedOcrEngine>(Observations{line({"A"})});
    ScopedOverride<OcrEngine> scripted{engine};
    for (const std::shared_ptr<Image>& image :
         {Image::fromData("not an image"), Image::fromQImage(QImage()), std::shared_ptr<Image>()}) {
        auto fresh = Storyboard::named("Main").instantiate<TextViewController>("TextViewController");
        fresh->view();
        fresh->txtView()->setProperty("text", "before");
        fresh->setSelectImage(image);
        navigation->pushViewController(fresh, false);
        drainMainQueue();
        EXPECT_EQ(fresh->txtView()->property("text").toString(), "before");
        navigation->popViewController(false);
        drainMainQueue();
    }
    // The one engine is shared by all three passes, so zero calls proves that none of them
    // recognised.
    EXPECT_EQ(engine->calls, 0);
    EXPECT_TRUE(screenLines().isEmpty()) << screenLines().join(" | ").toStdString();
}

TEST_F(TextScreenTest, AReopenedScanShowsItsStoredTextAtOnceWithoutRecognition) {
    auto engine = std::make_shared<ScriptedOcrEngine>(Observations{line({"recognised"})});
    ScopedOverride<OcrEngine> scripted{engine};
    const std::shared_ptr<ManagedObject> record = storedScan(context(), QStringLiteral("Stored\ntext"));
    ASSERT_TRUE(record);
    // Cleared so the console output from saving the record does not count as screen lines.
    console.clear();

    showRecord(record);
    // Checked before draining: a reopened scan's text is set synchronously during the appearance.
    EXPECT_EQ(shownText(), "Stored\ntext") << "shown within the appearance, not later";
    drainMainQueue();
    EXPECT_EQ(shownText(), "Stored\ntext");
    EXPECT_EQ(engine->calls, 0);
    EXPECT_TRUE(screenLines().isEmpty()) << screenLines().join(" | ").toStdString();
    // A reopened scan carries no image.
    EXPECT_FALSE(screen->selectImage());
}

// A stored text of one long unbroken line is laid out broken anywhere, in time that grows with its length
// (wrapping it at word boundaries held the screen for a minute per megabyte); ordinary text wraps at words.
// An empty text view shows nothing: no words of its own that could read as a recognition failure.
TEST_F(TextScreenTest, ALongUnbrokenLineIsWrappedAnywhereAndAnEmptyTextShowsNothing) {
    // 400 copies of a 25-character phrase: about 10,000 characters with spaces throughout, so it
    // wraps at words.
    const QString words = QStringLiteral("ordinary words of a page ").repeated(400);
    const struct {
        const char* name;
        QString text;
        int wrapMode;
    } cases[] = {
        {"ordinary text", words, QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"one unbroken line", QString(20'000, QLatin1Char('a')), QTextOption::WrapAnywhere},
        {"words, then an unbroken run", words + QString(20'000, QLatin1Char('a')), QTextOption::WrapAnywhere},
        {"nothing", QString(), QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, replacing the fixture's one, so each shows only its own
        // record.
        screen = Storyboard::named("Main").instantiate<TextViewController>("TextViewController");
        showRecord(storedScan(context(), c.text));
        EXPECT_EQ(shownText(), c.text);
        EXPECT_EQ(screen->txtView()->property("wrapMode").toInt(), c.wrapMode);
        EXPECT_EQ(screen->txtView()->property("placeholderText").toString(), "");
    }
}

// A text with a very long paragraph is shown, read and edited, in short pieces (Qt draws one long paragraph
// in time growing with the square of its lines); the text view's text is the very text all along, and a text
// of short paragraphs stays whole in the text area.
TEST_F(TextScreenTest, AVeryLongParagraphIsShownAndEditedInPiecesWhileTheTextViewHoldsItExactly) {
    const QString words = QStringLiteral("ordinary words of a page ").repeated(400);
    const struct {
        const char* name;
        QString text;
        bool inPieces;
    } cases[] = {
        {"ordinary lines", (QStringLiteral("a line of a page\n")).repeated(800), false},
        {"one unbroken line", QString(30'000, QLatin1Char('a')), true},
        {"words with no break, a blank line, a line",
         words + QStringLiteral("\n\nlast line \u00e9\U0001F600\n"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen = Storyboard::named("Main").instantiate<TextViewController>("TextViewController");
        showRecord(storedScan(context(), c.text));
        // Lets the layout settle before the visibility of the items is read.
        runFor(50);
        QQuickItem* pieces = button("pieceView");
        QQuickItem* area = button("textArea");
        ASSERT_TRUE(pieces && area);
        // Compared inside EXPECT_TRUE, so a failure does not print the texts of tens of thousands
        // of characters.
        EXPECT_TRUE(shownText() == c.text);
        EXPECT_EQ(pieces->isVisible(), c.inPieces);
        EXPECT_EQ(area->isVisible(), !c.inPieces);
        const auto* model =
            qobject_cast<const QAbstractItemModel*>(pieces->property("model").value<QObject*>());
        ASSERT_TRUE(model);
        if (c.inPieces) {
            QStringList shown;
            for (int row = 0; row < model->rowCount(); ++row)
                shown << model->index(row, 0).data().toString();
            EXPECT_GT(shown.size(), 1);
            // Line breaks are removed on both sides, so only the characters must match and not
            // where the pieces split.
            EXPECT_TRUE(shown.join(QString()).remove(QLatin1Char('\n')) == QString(c.text).remove('\n'))
                << "the pieces show the very text";
            EXPECT_EQ(pieces->property("count").toInt(), shown.size());
            // With the pieces shown, the hidden area must hold nothing, or it would still lay out
            // the whole text.
            EXPECT_TRUE(area->property("text").toString().isEmpty()) << "the hidden area lays out nothing";
        } else {
            EXPECT_EQ(model->rowCount(), 0);
            EXPECT_TRUE(area->property("text").toString() == c.text);
        }

        // Switches to editing; the same items must stay shown, now writable, at a 17-pixel font.
        screen->editBtn(nullptr);
        runFor(50);
        EXPECT_FALSE(isReadOnly());
        EXPECT_EQ(pieces->isVisible(), c.inPieces);
        EXPECT_EQ(area->isVisible(), !c.inPieces);
        // In the piece view the first item named "piece" stands for every piece; otherwise the
        // area itself is checked.
        QQuickItem* edited = c.inPieces ? findItem(pieces, "piece") : area;
        ASSERT_TRUE(edited);
        EXPECT_FALSE(edited->property("readOnly").toBool());
        EXPECT_EQ(edited->property("font").value<QFont>().pixelSize(), 17);
        EXPECT_TRUE(shownText() == c.text);
        navigation->popViewController(false);
        drainMainQueue();
    }
}

// Every appearance asks for a banner, and only after the text is in: on the first, the banner is built
// after the recognised text has reached the text view (both go through the main queue, in that order).
TEST_F(TextScreenTest, EachAppearanceAsksForTheBannerAfterTheTextIsPutIn) {
    auto engine = std::make_shared<ScriptedOcrEngine>(Observations{line({"Recognised"})});
    ScopedOverride<OcrEngine> scripted{engine};
    auto ads = std::make_shared<TextAtBannerLoad>();
    ScopedOverride<AdSource> adsInUse{ads};
    const std::shared_ptr<ManagedObject> record = storedScan(context(), QStringLiteral("Stored"));

    // One pass for a freshly captured image and one for a reopened stored scan.
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened scan" : "captured image");
        auto fresh = Storyboard::named("Main").instantiate<TextViewController>("TextViewController");
        fresh->view();
        fresh->txtView()->setProperty("text", "before");
        if (reopened) {
            // A record together with setFromTbl(true) is what makes the screen show the stored
            // text instead of recognising.
            fresh->setPerson(record);
            fresh->setFromTbl(true);
        } else {
            fresh->setSelectImage(anyImage());
        }
        ads->seen.clear();
        // Reads the view at the moment of each banner load, so the list shows what the text was
        // then.
        ads->text = [&] { return fresh->txtView()->property("text").toString(); };
        navigation->pushViewController(fresh, false);
        drainMainQueue();
        const QString original = reopened ? "Stored" : "Recognised";
        // Exactly one banner load per appearance, and only after the text is in the view.
        EXPECT_EQ(ads->seen, QStringList{original});

        fresh->txtView()->setProperty("text", "edited");
        // Presenting and dismissing a cover makes the screen appear again, which must ask for a
        // banner again, now with the edited text.
        auto cover = ScreenController::create<ScreenController>();
        fresh->present(cover, false);
        drainMainQueue();
        cover->dismiss(false);
        drainMainQueue();
        EXPECT_EQ(ads->seen, QStringList({original, "edited"})) << "asked again when the cover went";
        navigation->popViewController(false);
        drainMainQueue();
    }
}

// The screen as a user sees it with a sample photo recognised; the picture goes to
// $GLYPHORA_SCREENSHOT_DIR/text-screen.png when that variable is set.
TEST_F(TextScreenTest, ShowsARecognisedSampleOnScreen) {
    const QString sample = QStringLiteral(GLYPHORA_OCR_SAMPLES "/p01_small_clean.png");
    // The samples live outside this tree, so the test is skipped when they are absent.
    if (!QFile::exists(sample))
        GTEST_SKIP() << "no OCR samples beside the repository";
    showImage(Image::fromFile(sample));
    drainMainQueue();
    EXPECT_TRUE(shownText().startsWith("Redistribution and use in source and binary forms"))
        << shownText().toStdString();
    // Seven line breaks, so eight lines.
    EXPECT_EQ(shownText().count('\n'), 7) << "eight lines";

    // Gives the screen time to finish drawing before it is grabbed.
    runFor(200);
    const QImage shot = window->quickWindow()->grabWindow();
    ASSERT_EQ(shot.size(), Window::phoneSize);
    const QString directory = qEnvironmentVariable("GLYPHORA_SCREENSHOT_DIR");
    // The picture is saved only when the variable is set; the size check runs either way.
    if (!directory.isEmpty()) {
        QDir().mkpath(directory);
        EXPECT_TRUE(shot.save(directory + QStringLiteral("/text-screen.png")));
    }
}

/*
 * Tests the text screen's actions (share, edit, copy, translate, read aloud and back) through the
 * fixture's pasteboard, opener, navigation, heard and toasts members. Each test shows a text,
 * calls the controller's action slot with a button as the sender, and checks what can be observed:
 * toasts, pasteboard contents, opened URLs, presented controllers, written files and recorded
 * speech. Sharing is followed through the ActivityViewController sheet: its save dialog, overwrite
 * alert, mail and error paths, and whether it appears as a bottom sheet or a popover depending on
 * the window's width. TranslationAddress's percent encoding is checked on its own.
 */
#include "TextScreenFixture.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/core/FileManager.h"
#include "platform/speech/SpeechUtterance.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/FileDialogWindows.h"
#include "scans/text/TranslationAddress.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>

namespace {

// Writes the host into the preferences INI file under Settings/TranslationHost, where the
// translate action picks it up; each call replaces the previous value.
void setTranslationHost(const QString& host) {
    QSettings settings(ApplicationDirectories::preferencesFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Settings/TranslationHost"), host);
}

// A text screen in a tablet-wide window.
class WideTextScreenTest : public TextScreenTest {
protected:
    // A 1024 by 768 window is wide enough for share to show a popover instead of a bottom sheet,
    // as the last test checks.
    WideTextScreenTest() : TextScreenTest({1024, 768}) {}
};

} // namespace

// Every action is invoked through a pointer to member, each with the share button as sender; on
// empty text each one only toasts and changes nothing.
TEST_F(TextScreenTest, EveryTextActionOnAnEmptyTextOnlySaysNoTextFound) {
    showText(QString());
    pasteboard->setString(QStringLiteral("held before"));
    // Resetting the write count after seeding the pasteboard lets the loop prove that no action
    // wrote to it.
    pasteboard->writes = 0;
    const struct {
        const char* name;
        void (TextViewController::*action)(QObject*);
    } actions[] = {{"share", &TextViewController::shareBtn},
                   {"edit", &TextViewController::editBtn},
                   {"copy", &TextViewController::copyBtn},
                   {"translate", &TextViewController::translateBtn},
                   {"read aloud", &TextViewController::readBtn}};
    for (const auto& a : actions) {
        SCOPED_TRACE(a.name);
        toasts.clear();
        (screen.get()->*a.action)(button("shareButton"));
        // Lets queued work run, so any delayed speech or presentation would show up before the
        // checks.
        runFor(100);
        EXPECT_EQ(toasts, QStringList({"No Text found"}));
        EXPECT_EQ(pasteboard->writes, 0);
        EXPECT_EQ(pasteboard->string(), "held before");
        EXPECT_TRUE(opener->opened.isEmpty());
        EXPECT_EQ(navigation->presentedViewController(), nullptr);
        EXPECT_TRUE(isReadOnly());
        EXPECT_FALSE(screen->speechSynthesizer().isSpeaking());
        EXPECT_TRUE(heard->clips.empty());
        EXPECT_TRUE(isOnStack());
    }
    // Nothing was written to the screen's own log either.
    EXPECT_TRUE(screenLines().isEmpty());
}

TEST_F(TextScreenTest, CopyPutsTheTextOnTheSystemClipboardEvenWhenItIsOnlySpaces) {
    // For this test only, swaps in a pasteboard backed by the system clipboard; text made only of
    // spaces is still copied, unlike empty text.
    ScopedOverride<Pasteboard> clipboard{Pasteboard::makeReal()};
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    showText(QStringLiteral("   "));
    screen->copyBtn(button("copyButton"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "   ");
    EXPECT_EQ(Services::get<Pasteboard>()->string(), "   ");
    EXPECT_EQ(toasts, QStringList({"Text has been copied to clipboard"}));
}

TEST_F(TextScreenTest, EditMakesTheTextEditableForGoodEvenAcrossReappearance) {
    showText(QStringLiteral("Some text"));
    ASSERT_TRUE(isReadOnly());
    screen->editBtn(button("editButton"));
    // Edit only turns read-only off; a second tap repeats the toast but does not switch it back.
    screen->editBtn(button("editButton"));
    EXPECT_FALSE(isReadOnly());
    EXPECT_EQ(toasts, QStringList({"Edit the capture text", "Edit the capture text"}));
    EXPECT_EQ(ToastPresenter::shared().currentMessage(), "Edit the capture text");

    auto cover = ScreenController::create<ScreenController>();
    // Presenting and dismissing a cover makes the screen disappear and reappear, which must not
    // restore read-only.
    screen->present(cover, false);
    drainMainQueue();
    cover->dismiss(false);
    drainMainQueue();
    EXPECT_FALSE(isReadOnly());
}

// Characters that are unreserved or sub-delimiters, including & and =, are kept; everything else
// becomes UTF-8 percent escapes; empty stays empty; text with no UTF-8 form gives nullopt. For
// example, "100% + x" becomes %25 for the percent sign and %20 for each space, while + is kept.
TEST(TranslationAddress, EncodesTheTextForAQueryComponent) {
    const struct {
        QString text;
        std::optional<QString> encoded;
    } cases[] = {
        {QStringLiteral("a&b=c d\n\u00e9#"), QStringLiteral("a&b=c%20d%0A%C3%A9%23")},
        {QStringLiteral("100% + x"), QStringLiteral("100%25%20+%20x")},
        {QStringLiteral("AZaz09-._~!$&'()*+,;=:@/?"), QStringLiteral("AZaz09-._~!$&'()*+,;=:@/?")},
        {QStringLiteral("\"<>[]\\^`{|}"), QStringLiteral("%22%3C%3E%5B%5D%5C%5E%60%7B%7C%7D")},
        {QStringLiteral("\u6587 \U0001F600"), QStringLiteral("%E6%96%87%20%F0%9F%98%80")},
        {QString(), QString()},
        {QString(QChar(0xD83D)) + QStringLiteral("x"), std::nullopt}, // a lone surrogate has no UTF-8 form
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TranslationAddress::percentEncodedForQuery(c.text), c.encoded);
    }
    // When the text cannot be encoded the address is still formed, with an empty text parameter.
    EXPECT_EQ(TranslationAddress::address("translate.example", QString(QChar(0xDC00))),
              "https://translate.example/?text=");
}

TEST_F(TextScreenTest, TranslateOpensTheTranslationPageWithTheEncodedText) {
    setTranslationHost(QStringLiteral("translate.example"));
    showText(QStringLiteral("a&b=c d\n\u00e9#"));
    screen->translateBtn(button("translateButton"));
    ASSERT_EQ(opener->opened.size(), 1);
    // The host comes from preferences, and the encoded text follows "?text=" exactly as
    // percentEncodedForQuery produced it.
    EXPECT_EQ(opener->opened.first().toEncoded(), "https://translate.example/?text=a&b=c%20d%0A%C3%A9%23");
    EXPECT_TRUE(toasts.isEmpty());

    // A host that makes no valid address: nothing opens, nothing is said.
    setTranslationHost(QStringLiteral("bad host"));
    screen->translateBtn(button("translateButton"));
    // The count is still one, left from the first tap.
    EXPECT_EQ(opener->opened.size(), 1);
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_TRUE(screenLines().isEmpty());
}

TEST_F(TextScreenTest, WhenNothingCanOpenTheAddressTheUserIsToldSo) {
    setTranslationHost(QStringLiteral("translate.example"));
    showText(QStringLiteral("Some text"));
    // With refuses set, every open fails; translate then toasts, and mail from the share sheet
    // fails too, reporting not completed and toasting its own message.
    opener->refuses = true;
    screen->translateBtn(button("translateButton"));
    EXPECT_EQ(toasts, QStringList({"No app can open this link"}));

    toasts.clear();
    screen->shareBtn(button("shareButton"));
    auto* sheet = qobject_cast<ActivityViewController*>(navigation->presentedViewController());
    ASSERT_TRUE(sheet);
    bool mailed = true;
    sheet->setCompletionHandler([&](const QString&, bool completed) { mailed = completed; });
    sheet->mailItems();
    ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
    EXPECT_FALSE(mailed);
    EXPECT_EQ(toasts, QStringList({"No mail app can send this"}));
    // Both failed attempts are still counted in opened, one for translate and one for mail.
    EXPECT_EQ(opener->opened.size(), 2);
}

TEST_F(TextScreenTest, TwoReadAloudTapsReadTheTextTwiceAtTheSlowRate) {
    const QString text = QStringLiteral("Glyphora reads printed text aloud.");
    showText(text);
    // The second tap does not cut the first reading short: two clips of nearly equal length are
    // heard.
    screen->readBtn(button("readButton"));
    screen->readBtn(button("readButton"));
    EXPECT_TRUE(toasts.isEmpty());
    ASSERT_TRUE(waitUntil(
        [&] { return heard->clips.size() == 2 && !screen->speechSynthesizer().isSpeaking(); }, 20000));

    // The same text at the engine's default rate, for comparison.
    auto normalHeard = std::make_shared<HeardSpeech>();
    SpeechSynthesizer normal(std::make_unique<RecordingAudioOutput>(normalHeard));
    SpeechUtterance atDefaultRate(text);
    // A separate synthesizer with an en-US voice and no rate set gives the baseline length.
    atDefaultRate.setVoice(SpeechSynthesisVoice::withLanguage("en-US"));
    normal.speak(atDefaultRate);
    ASSERT_TRUE(waitUntil([&] { return normalHeard->clips.size() == 1; }, 20000));

    const double first = heard->clips[0].durationSeconds();
    const double second = heard->clips[1].durationSeconds();
    const double normalSeconds = normalHeard->clips[0].durationSeconds();
    // Over one second rules out an empty clip; the 5 percent margin allows small timing
    // differences between the two readings.
    EXPECT_GT(first, 1.0);
    EXPECT_NEAR(first, second, 0.05 * first) << "the same reading twice";
    EXPECT_GT(first, 1.5 * normalSeconds) << "slower than the default rate";
}

TEST_F(TextScreenTest, BackLeavesAtOnceWithoutAskingEvenWithUnsavedEdits) {
    showText(QStringLiteral("Recognised"));
    screen->editBtn(button("editButton"));
    screen->txtView()->setProperty("text", "Recognised and edited");
    toasts.clear();
    // Back pops at once, with no confirmation and without storing the edited text as a record.
    screen->backBtn(button("backButton"));
    EXPECT_FALSE(isOnStack()) << "popped at once";
    drainMainQueue();
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_TRUE(records().isEmpty());

    // Called again when the screen is no longer on the stack, back does nothing, even with a null
    // sender.
    screen->backBtn(nullptr); // on no stack: nothing happens
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

TEST_F(TextScreenTest, ShareShowsABottomSheetOnAPhoneThatCopiesSavesOrMailsTheText) {
    const QString text = QStringLiteral("Line one & more\nLine two");
    showText(text);
    const QString savedFile = appHome.path() + QStringLiteral("/shared.txt");
    const struct {
        const char* name;
        std::function<void(ActivityViewController&)> tap;
        QString activity;
    } activities[] = {
        {"copy", [](ActivityViewController& sheet) { sheet.copyItems(); },
         ActivityViewController::copyActivity},
        {"save to a file",
         [&](ActivityViewController& sheet) { sheet.saveItemsToFile(QUrl::fromLocalFile(savedFile)); },
         ActivityViewController::saveToFileActivity},
        {"mail", [](ActivityViewController& sheet) { sheet.mailItems(); },
         ActivityViewController::mailActivity},
        {"cancel", [](ActivityViewController& sheet) { sheet.cancel(); }, QString()},
    };
    // Each activity opens a fresh sheet; the completion handler gets the activity's name, or an
    // empty string on cancel.
    for (const auto& a : activities) {
        SCOPED_TRACE(a.name);
        screen->shareBtn(button("shareButton"));
        auto* sheet = qobject_cast<ActivityViewController*>(navigation->presentedViewController());
        ASSERT_TRUE(sheet);
        // The sheet must have appeared before its items and layout are checked.
        ASSERT_TRUE(waitUntil([&] { return sheet->isAppeared(); }));
        EXPECT_EQ(sheet->activityItems(), QVariantList({text}));
        EXPECT_FALSE(sheet->isPopover()) << "a bottom sheet on a phone-sized window";
        EXPECT_TRUE(screen->isAppeared()) << "the text stays on screen beneath the sheet";
        QString ran = QStringLiteral("not yet");
        sheet->setCompletionHandler([&](const QString& activity, bool) { ran = activity; });
        a.tap(*sheet);
        ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
        EXPECT_EQ(ran, a.activity);
    }
    EXPECT_EQ(pasteboard->string(), text);
    QFile file(savedFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), text);
    ASSERT_EQ(opener->opened.size(), 1);
    // In the mail body, the newline becomes CRLF (%0D%0A), & becomes %26 and spaces %20.
    EXPECT_EQ(opener->opened.first().toEncoded(), "mailto:?body=Line%20one%20%26%20more%0D%0ALine%20two");
    EXPECT_EQ(toasts, QStringList({QStringLiteral("Saved to \u201Cshared.txt\u201D")}))
        << "only saving says where";
}

TEST_F(TextScreenTest, SaveAsTextFileAsksWhereWritesTheFileAndSaysWhereItWent) {
    // The temporary user home has no Documents folder, so the dialog opens in the home folder
    // itself.
    TemporaryUserHome user;
    const QString text = QStringLiteral("Notes: 12/05 & more\nLine two");
    showText(text);
    screen->shareBtn(button("shareButton"));
    auto* sheet = qobject_cast<ActivityViewController*>(navigation->presentedViewController());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitUntil([&] { return sheet->isAppeared(); }));
    ASSERT_TRUE(clickItem(findItem(sheet->view(), "shareSaveFile")));

    // The dialog opens in the home folder (there is no Documents folder), offering a name from the text.
    QObject* dialog = nullptr;
    QObject* shown = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = sheet->view()->findChild<QObject*>("saveDialog");
        // Polls until the dialog exists and its window can be obtained.
        shown = dialog ? FileDialogWindows().openWindow(dialog, sheet->view()) : nullptr;
        return shown != nullptr;
    }));
    EXPECT_EQ(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(user.path()));
    auto* name = qobject_cast<QQuickItem*>(shown->findChild<QObject*>("fileNameTextField"));
    ASSERT_TRUE(name);
    // Worked example of the proposed name: the text "Notes: 12/05 & more" on its first line
    // becomes "Notes 12 05 more.txt".
    EXPECT_EQ(name->property("text").toString(), "Notes 12 05 more.txt");

    // The person types another name and saves.
    ASSERT_TRUE(clickItem(name));
    // Selecting all before typing replaces the proposed name.
    QTest::keySequence(window->quickWindow(), QKeySequence::SelectAll);
    for (const char c : std::string("shared.txt"))
        QTest::keyClick(window->quickWindow(), c);
    QQuickItem* save = nullptr;
    // The Save button is found by its button type and label among the dialog window's children.
    for (QObject* part : shown->findChildren<QObject*>())
        if (auto* button = qobject_cast<QQuickItem*>(part);
            button && part->inherits("QQuickAbstractButton") && part->property("text").toString() == "Save")
            save = button;
    ASSERT_TRUE(clickItem(save));
    ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));

    QFile file(user.filePath("shared.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), text);
    EXPECT_EQ(toasts, QStringList({QStringLiteral("Saved to \u201Cshared.txt\u201D")}));
}

TEST_F(TextScreenTest,
       TheSaveDialogStartsInTheFileNameSoTheKeyboardNamesAndSavesAndEscapeLeavesOnlyTheDialog) {
    TemporaryUserHome user;
    showText(QStringLiteral("Notes: 12/05 & more"));
    screen->shareBtn(button("shareButton"));
    auto* sheet = qobject_cast<ActivityViewController*>(navigation->presentedViewController());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitUntil([&] { return sheet->isAppeared(); }));
    const auto openDialog = [&]() -> QQuickItem* {
        EXPECT_TRUE(clickItem(findItem(sheet->view(), "shareSaveFile")));
        QObject* shown = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            QObject* dialog = sheet->view()->findChild<QObject*>("saveDialog");
            shown = dialog ? FileDialogWindows().openWindow(dialog, sheet->view()) : nullptr;
            return shown != nullptr;
        }));
        // Gives the dialog time to set its focus and selection before they are checked.
        runFor(100);
        return shown ? qobject_cast<QQuickItem*>(shown->findChild<QObject*>("fileNameTextField")) : nullptr;
    };
    const auto type = [&](const std::string& keys) {
        for (const char c : keys)
            QTest::keyClick(window->quickWindow(), c);
    };

    QQuickItem* name = openDialog();
    ASSERT_TRUE(name);
    EXPECT_EQ(window->quickWindow()->activeFocusItem(), name);
    // Only the name is selected, not ".txt", so typing "keyed" below yields keyed.txt.
    EXPECT_EQ(name->property("selectedText").toString(), "Notes 12 05 more") << "the name, not its suffix";
    QTest::keyClick(window->quickWindow(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !sheet->view()->findChild<QObject*>("saveDialog"); }));
    // Waits a little so a late dismissal of the sheet would be caught.
    runFor(300);
    EXPECT_EQ(navigation->presentedViewController(), sheet) << "the sheet stays for another choice";

    name = openDialog();
    ASSERT_TRUE(name);
    type("keyed");
    // Return saves from the name field and dismisses the sheet.
    QTest::keyClick(window->quickWindow(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
    QFile file(user.filePath("keyed.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "Notes: 12/05 & more");
    EXPECT_EQ(toasts, QStringList({QStringLiteral("Saved to \u201Ckeyed.txt\u201D")}));
}

TEST_F(TextScreenTest, AFileThatIsThereIsReplacedOnlyOnceTheUserAgrees) {
    const QString existing = appHome.path() + QStringLiteral("/notes.txt");
    // createFile returns an empty optional on success, so this asserts the file was made.
    ASSERT_FALSE(FileManager::createFile(existing, "kept until replaced"));
    showText(QStringLiteral("New text"));
    screen->shareBtn(button("shareButton"));
    auto* sheet = qobject_cast<ActivityViewController*>(navigation->presentedViewController());
    ASSERT_TRUE(sheet);
    const auto contents = [&] {
        QFile file(existing);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // Cancel comes first, so the file still holds the old text when Replace is chosen.
    for (const char* answer : {"Cancel", "Replace"}) {
        SCOPED_TRACE(answer);
        // When the file exists, saveItemsToFile returns false and presents a confirmation alert on
        // the sheet instead of writing.
        EXPECT_FALSE(sheet->saveItemsToFile(QUrl::fromLocalFile(existing)));
        auto* alert = qobject_cast<AlertController*>(sheet->presentedViewController());
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "Replace \u201Cnotes.txt\u201D?");
        EXPECT_EQ(contents(), "kept until replaced");
        ASSERT_TRUE(alert->tapAction(QString::fromLatin1(answer)));
        ASSERT_TRUE(waitUntil([&] { return sheet->presentedViewController() == nullptr; }));
    }
    EXPECT_EQ(contents(), "New text");
    ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
    EXPECT_EQ(toasts, QStringList({QStringLiteral("Saved to \u201Cnotes.txt\u201D")}));
}

TEST_F(TextScreenTest, ASheetThatCannotWriteTheFileStaysOpenAndSaysSo) {
    showText(QStringLiteral("Some text"));
    screen->shareBtn(button("shareButton"));
    auto* sheet = qobject_cast<ActivityViewController*>(navigation->presentedViewController());
    ASSERT_TRUE(sheet);
    // Writing into a folder that does not exist fails, returns false and sets errorText with that
    // prefix.
    EXPECT_FALSE(sheet->saveItemsToFile(QUrl::fromLocalFile(appHome.path() + "/no/such/folder/shared.txt")));
    EXPECT_TRUE(sheet->errorText().startsWith("Could not save the file: "))
        << sheet->errorText().toStdString();
    // After a wait the sheet is still presented; only cancel closes it.
    runFor(400);
    EXPECT_EQ(navigation->presentedViewController(), sheet);
    sheet->cancel();
    EXPECT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
}

TEST_F(WideTextScreenTest, ShareShowsAPopoverPointingAtTheShareButtonOnAWideWindow) {
    showText(QStringLiteral("Some text"));
    QQuickItem* shareButton = button("shareButton");
    ASSERT_TRUE(shareButton);
    screen->shareBtn(shareButton);
    auto* sheet = qobject_cast<ActivityViewController*>(navigation->presentedViewController());
    ASSERT_TRUE(sheet);
    // The popover's source is the share button itself and its local bounds.
    EXPECT_EQ(sheet->popoverPresentationController()->sourceView(), shareButton);
    EXPECT_EQ(sheet->popoverPresentationController()->sourceRect(), shareButton->boundingRect());
    EXPECT_TRUE(sheet->isPopover());
    const QRectF anchor = sheet->anchorRect();
    // anchorRect is the button's bounds in scene coordinates; a non-zero width shows the button
    // was laid out.
    EXPECT_EQ(anchor, shareButton->mapRectToScene(shareButton->boundingRect()));
    EXPECT_GT(anchor.width(), 0);

    // The card stands next to the button, not along the bottom edge.
    QQuickItem* card = findItem(sheet->view(), "shareCard");
    ASSERT_TRUE(card);
    // The card is narrower than 400 and its bottom edge is at or above the anchor's top.
    EXPECT_LT(card->width(), 400);
    EXPECT_LE(card->y() + card->height(), anchor.top());
    sheet->cancel();
    EXPECT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
}

#include "TextScreenFixture.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTest>

namespace {
// The scan record a saved scan leaves in the store, fetched back as the history list gets it.
std::shared_ptr<ManagedObject> storedScan(ManagedObjectContext& context, const QString& text) {
    saveTextRecord(QStringLiteral("/old/home/Documents/Pixel_ARCHIVE/DS2024-05-01 14:03:22 PM"), text,
                   QStringLiteral("B"), text, QStringLiteral("01/05/2024"));
    Result<ManagedObjectList> records = context.fetch(TextModel::entityName);
    return records.ok() && !records.value().isEmpty() ? records.value().last() : nullptr;
}

// The stored texts as a fresh container on the store file reads them.
QStringList storedTexts() {
    PersistentContainer container(QStringLiteral("HistoryData"));
    container.loadPersistentStores({});
    Result<ManagedObjectList> records = container.viewContext().fetch(TextModel::entityName);
    QStringList texts;
    for (const std::shared_ptr<ManagedObject>& record : records.ok() ? records.value() : ManagedObjectList())
        texts << recordText(*record, TextModel::textString).value_or(QString());
    return texts;
}

// Where two long texts part, for a failure's message.
std::string whereTheyPart(const QString& actual, const QString& expected) {
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual.at(i) == expected.at(i))
        ++i;
    return QStringLiteral("at %1 of %2/%3: \"%4\" instead of \"%5\"")
        .arg(i)
        .arg(actual.size())
        .arg(expected.size())
        .arg(actual.mid(std::max<qsizetype>(0, i - 5), 20), expected.mid(std::max<qsizetype>(0, i - 5), 20))
        .toStdString();
}

QQuickItem* pieceAt(QQuickItem* pieceView, int row) {
    QQuickItem* piece = nullptr;
    QMetaObject::invokeMethod(pieceView, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, piece), Q_ARG(int, row));
    return piece;
}

class LongTextEditTest : public TextScreenTest {
protected:
    // The screen showing a stored scan of `text`, in edit mode; its pieces' view.
    QQuickItem* editStored(const QString& text) {
        showRecord(storedScan(context(), text));
        drainMainQueue();
        screen->editBtn(nullptr);
        runFor(50);
        QQuickItem* pieces = button("pieceView");
        EXPECT_TRUE(pieces && pieces->isVisible());
        return pieces;
    }
    // Puts the cursor at `position` of piece `row` (scrolled into sight), as a tap there would.
    QQuickItem* focusPiece(QQuickItem* pieceView, int row, int position) {
        QMetaObject::invokeMethod(pieceView, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 2));
        runFor(20);
        QQuickItem* piece = pieceAt(pieceView, row);
        if (!piece)
            return nullptr;
        piece->forceActiveFocus();
        piece->setProperty("cursorPosition", position);
        return piece;
    }
    void type(const QString& keys) {
        for (const QChar key : keys)
            QTest::keyClick(window->quickWindow(), key.toLatin1());
        drainMainQueue();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window->quickWindow(), key, modifiers);
        drainMainQueue();
        runFor(10);
    }
};
} // namespace

// Edit on a text of one long line edits it where it is shown, in pieces: what is typed stays through the
// piece scrolling out of sight and back, the rest stays character for character (odd characters included),
// and Save stores exactly the edited text, as a fresh read of the store and a fresh screen show.
TEST_F(LongTextEditTest, TypingIntoAPieceIsKeptThroughScrollingAndSavedExactly) {
    const QString odd = QStringLiteral("\u00a0tab\there\r\nnext\u2028line \U0001F600 ");
    const QString text = odd + QString(30'000, QLatin1Char('a')) + QStringLiteral("\nlast words");
    QQuickItem* pieces = editStored(text);
    ASSERT_TRUE(pieces);
    EXPECT_TRUE(shownText() == text) << whereTheyPart(shownText(), text) << "Edit changes no character";

    QPointer<QQuickItem> first = focusPiece(pieces, 0, 3);
    ASSERT_TRUE(first);
    type(QStringLiteral("NEW"));
    press(Qt::Key_Return);
    type(QStringLiteral("line"));
    const QString edited = odd.left(3) + QStringLiteral("NEW\nline") + text.mid(3);
    EXPECT_TRUE(shownText() == edited) << whereTheyPart(shownText(), edited);

    // The picture of the screen being edited goes to $GLYPHORA_SCREENSHOT_DIR/long-text-edit.png when set.
    runFor(100);
    if (const QString directory = qEnvironmentVariable("GLYPHORA_SCREENSHOT_DIR"); !directory.isEmpty()) {
        QDir().mkpath(directory);
        EXPECT_TRUE(
            window->quickWindow()->grabWindow().save(directory + QStringLiteral("/long-text-edit.png")));
    }

    QMetaObject::invokeMethod(pieces, "positionViewAtEnd");
    runFor(50);
    EXPECT_TRUE(first.isNull()) << "the piece's item went out of sight and was let go";
    QMetaObject::invokeMethod(pieces, "positionViewAtBeginning");
    runFor(50);
    QQuickItem* again = pieceAt(pieces, 0);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->property("text").toString().contains(QStringLiteral("taNEW\nline")))
        << "made anew, edited";
    EXPECT_TRUE(shownText() == edited) << whereTheyPart(shownText(), edited);

    screen->saveBtn(nullptr);
    EXPECT_EQ(toasts, QStringList({"Edit the capture text", "Saved Successfully"}));
    const QStringList stored = storedTexts();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored.first() == edited);
    ASSERT_TRUE(waitUntil([&] { return !isOnStack(); }));

    screen = Storyboard::named("Main").instantiate<TextViewController>("TextViewController");
    showRecord(records().first());
    drainMainQueue();
    EXPECT_TRUE(shownText() == edited) << whereTheyPart(shownText(), edited);
}

// Keys at a piece's edge work on the text as one: Backspace at a piece's start takes the character before
// it, Delete at its end the one after, and Right/Left cross into the next or previous piece. A piece emptied
// whole and a large paste lose nothing; the paste is cut into short pieces again.
TEST_F(LongTextEditTest, KeysAtAPieceEdgeEmptyingAPieceAndALargePasteKeepTheTextSound) {
    const QString a(2000, QLatin1Char('a'));
    const QString b(2000, QLatin1Char('b'));
    const QString c(2000, QLatin1Char('c'));
    QQuickItem* pieces = editStored(a + b + c);
    ASSERT_TRUE(pieces);
    ASSERT_EQ(pieces->property("count").toInt(), 3);

    ASSERT_TRUE(focusPiece(pieces, 1, 0));
    press(Qt::Key_Backspace);
    EXPECT_TRUE(shownText() == a.chopped(1) + b + c) << whereTheyPart(shownText(), a.chopped(1) + b + c);
    EXPECT_EQ(pieces->property("count").toInt(), 2) << "the two pieces became one";
    QQuickItem* focused = window->quickWindow()->activeFocusItem();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->property("cursorPosition").toInt(), 1999);
    type(QStringLiteral("X"));
    EXPECT_TRUE(shownText() == a.chopped(1) + QStringLiteral("X") + b + c)
        << whereTheyPart(shownText(), a.chopped(1) + QStringLiteral("X") + b + c);

    const QString aX = a.chopped(1) + QStringLiteral("X");
    ASSERT_TRUE(focusPiece(pieces, 0, 4000));
    press(Qt::Key_Right);
    type(QStringLiteral("Y"));
    EXPECT_TRUE(shownText() == aX + b + QStringLiteral("Y") + c)
        << whereTheyPart(shownText(), aX + b + "Y" + c);

    ASSERT_TRUE(focusPiece(pieces, 0, 4000));
    press(Qt::Key_Delete);
    EXPECT_TRUE(shownText() == aX + b + c) << whereTheyPart(shownText(), aX + b + c);
    EXPECT_EQ(pieces->property("count").toInt(), 3) << "the joined piece, grown long, is cut again";

    // Down on a piece's last line goes to the next; that piece emptied whole stays an empty piece, and
    // Backspace at its start takes the last character of the piece before.
    ASSERT_TRUE(focusPiece(pieces, 1, 2000));
    press(Qt::Key_Down);
    QQuickItem* last = window->quickWindow()->activeFocusItem();
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->property("text").toString() == c);
    QMetaObject::invokeMethod(last, "selectAll");
    press(Qt::Key_Delete);
    EXPECT_TRUE(shownText() == aX + b) << whereTheyPart(shownText(), aX + b);
    press(Qt::Key_Backspace);
    EXPECT_TRUE(shownText() == aX + b.chopped(1)) << whereTheyPart(shownText(), aX + b.chopped(1));

    const QString pasted = QStringLiteral("pasted words ").repeated(20'000);
    QGuiApplication::clipboard()->setText(pasted);
    ASSERT_TRUE(focusPiece(pieces, 0, 0));
    press(Qt::Key_V, Qt::ControlModifier);
    runFor(50);
    EXPECT_TRUE(shownText() == pasted + aX + b.chopped(1))
        << whereTheyPart(shownText(), pasted + aX + b.chopped(1));
    EXPECT_GT(pieces->property("count").toInt(), 100) << "cut into short pieces again";
    type(QStringLiteral("Z"));
    EXPECT_TRUE(shownText() == pasted + QStringLiteral("Z") + aX + b.chopped(1))
        << whereTheyPart(shownText(), pasted + QStringLiteral("Z") + aX + b.chopped(1))
        << "the cursor stayed at the end of the paste";
}

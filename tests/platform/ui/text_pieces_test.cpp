#include "platform/ui/TextPieces.h"
#include "platform/ui/TextSlices.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
constexpr qsizetype longest = TextSlices::longest;
const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units

QString words(qsizetype length) {
    return QStringLiteral("printed words on a page ").repeated(length / 24 + 1).left(length);
}

// Pieces of `text` as a text view holds them, checked as a model all along.
struct Held {
    explicit Held(const QString& text) : pieces(nullptr), tester(&pieces) {
        pieces.reset(TextSlices::of(text));
    }
    QString shown(int row) const { return pieces.index(row).data().toString(); }
    // Runs what the pieces left for after the key press or edit.
    static void settle() { QCoreApplication::sendPostedEvents(); }

    TextPieces pieces;
    QAbstractItemModelTester tester;
};
} // namespace

// Untouched, the pieces join to the very text, whatever it holds; each shows its part without the line
// break that ends it (the next piece starts a line anyway).
TEST(TextPiecesTest, JoinToTheVeryTextAndShowEachPieceWithoutItsEndingBreak) {
    const QString run = QString(3 * longest, QLatin1Char('a'));
    const QString cases[] = {
        run,
        words(3 * longest) + QStringLiteral("\n\n\nlast\n"),
        QStringLiteral("\r\n") + run + QStringLiteral("\r\n\t\u00a0\u2028x"),
        QString(longest - 1, QLatin1Char('b')) + grin + run,
        QStringLiteral("\n") + run + QStringLiteral("\n"),
    };
    for (const QString& text : cases) {
        Held held(text);
        ASSERT_GT(held.pieces.rowCount(), 1);
        EXPECT_TRUE(held.pieces.text() == text);
        const QStringList cut = TextSlices::of(text);
        for (int row = 0; row < held.pieces.rowCount(); ++row)
            EXPECT_TRUE(held.shown(row) + (cut.at(row).endsWith('\n') ? "\n" : "") == cut.at(row)) << row;
    }
    Held none(QStringLiteral("short\nlines"));
    EXPECT_EQ(none.pieces.rowCount(), 0);
    EXPECT_TRUE(none.pieces.isEmpty());
    EXPECT_EQ(none.pieces.text(), QString());
}

// What the person typed stays in the piece's row, read again by a view that makes the piece anew; typing a
// line break, emptying a piece whole or writing nothing new all keep the text exact.
TEST(TextPiecesTest, EditsStayInTheirPieceAndTheTextIsTheJoinedEdits) {
    const QString text = QString(longest, QLatin1Char('a')) + QString(longest, QLatin1Char('b')) +
                         QStringLiteral("\n") + QString(longest, QLatin1Char('c'));
    const struct {
        const char* name;
        int row;
        QString shown;
        QString expected;
    } cases[] = {
        {"a word typed", 1, QStringLiteral("new ") + QString(longest, 'b'),
         QString(longest, 'a') + "new " + QString(longest, 'b') + "\n" + QString(longest, 'c')},
        {"a line break typed", 0, QString(10, 'a') + "\n" + QString(longest - 10, 'a'),
         QString(10, 'a') + "\n" + QString(longest - 10, 'a') + QString(longest, 'b') + "\n" +
             QString(longest, 'c')},
        {"a piece emptied, its ending break kept", 1, QString(),
         QString(longest, 'a') + "\n" + QString(longest, 'c')},
        {"the last piece emptied", 2, QString(), QString(longest, 'a') + QString(longest, 'b') + "\n"},
        {"the same text again", 0, QString(longest, 'a'), text},
        {"a row that is not there", 7, QStringLiteral("lost?"), text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Held held(text);
        ASSERT_EQ(held.pieces.rowCount(), 3);
        QSignalSpy edited(&held.pieces, &TextPieces::edited);
        held.pieces.edit(c.row, c.shown);
        Held::settle();
        EXPECT_TRUE(held.pieces.text() == c.expected);
        EXPECT_EQ(edited.count(), c.expected == text ? 0 : 1);
        if (c.expected != text)
            EXPECT_TRUE(held.shown(c.row) == c.shown) << "what a piece made anew shows";
    }
}

// Qt's text item gives a piece's text back with some characters drawn alike (a no-break space as a space,
// separators and carriage returns as line breaks): an edit takes only what changed, the rest stays exact.
TEST(TextPiecesTest, AnEditKeepsTheCharactersQtGivesBackAsOthers) {
    const QString odd = QStringLiteral("\u00a0a\rb\u2028c\u2029d\u00a0");
    const QString text = odd + QString(3 * longest, QLatin1Char('x')) + odd;
    const auto drawn = [](QString s) {
        return s.replace(QChar(0x00a0), QLatin1Char(' '))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'))
            .replace(QChar(0x2028), QLatin1Char('\n'))
            .replace(QChar(0x2029), QLatin1Char('\n'));
    };
    const struct {
        const char* name;
        int row;      // -1: the last
        qsizetype at; // in the piece as Qt gives it back; -1: its end
        QString typed;
        qsizetype atInText;
    } cases[] = {
        {"typed among the odd characters", 0, 5, QStringLiteral("NEW"), 5},
        {"typed at the start", 0, 0, QStringLiteral("NEW"), 0},
        {"typed at the end of the last piece", -1, -1, QStringLiteral("NEW"), text.size()},
        {"a line break typed after a carriage return", 0, 3, QStringLiteral("\n"), 3},
        {"a space typed after a no-break space", 0, 1, QStringLiteral(" "), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Held held(text);
        ASSERT_GT(held.pieces.rowCount(), 2);
        const int row = c.row < 0 ? held.pieces.rowCount() - 1 : c.row;
        QString given = drawn(held.shown(row));
        given.insert(c.at < 0 ? given.size() : c.at, c.typed);
        held.pieces.edit(row, given);
        EXPECT_TRUE(held.pieces.text() == QString(text).insert(c.atInText, c.typed));
    }
}

// A large paste makes its piece long: once the paste is over it is cut again into short pieces, the text
// exact, and the cursor stays at the same character (the end of the paste).
TEST(TextPiecesTest, APieceGrownLongIsCutAgainWithTheCursorKeptAtItsCharacter) {
    const QString text = QString(2 * longest, QLatin1Char('a'));
    const QString pasted = words(50 * longest) + QStringLiteral("\nand a line\n") + QString(9 * longest, 'z');
    Held held(text);
    ASSERT_EQ(held.pieces.rowCount(), 2);
    QSignalSpy placed(&held.pieces, &TextPieces::cursorPlaced);
    const qsizetype at = 5;
    const QString shown = QString(at, 'a') + pasted + QString(longest - at, 'a');
    held.pieces.edit(1, shown);
    held.pieces.noteCursor(1, int(at + pasted.size()));
    EXPECT_EQ(held.pieces.rowCount(), 2) << "not while the paste is under way";
    Held::settle();

    EXPECT_TRUE(held.pieces.text() == QString(longest + at, 'a') + pasted + QString(longest - at, 'a'));
    EXPECT_GT(held.pieces.rowCount(), 60);
    for (int row = 0; row < held.pieces.rowCount(); ++row)
        EXPECT_LE(held.shown(row).size(), longest) << row;
    // The piece became the pieces a fresh cut of it makes; the cursor is at the end of the paste.
    const QStringList cut = TextSlices::cut(shown);
    ASSERT_EQ(held.pieces.rowCount(), 1 + cut.size());
    ASSERT_EQ(placed.count(), 1);
    const int row = placed.at(0).at(0).toInt();
    ASSERT_GE(row, 1);
    const qsizetype before = cut.mid(0, row - 1).join(QString()).size();
    EXPECT_EQ(before + placed.at(0).at(1).toInt(), at + pasted.size());
}

// Backspace at a piece's start and Delete at a piece's end take the character between the pieces (a line
// break, a letter, a whole surrogate pair, or the first one past pieces the person emptied) and make the
// two pieces one, the cursor where the character was.
TEST(TextPiecesTest, BackspaceAndDeleteAcrossAPieceBoundaryEraseOneCharacterAndJoin) {
    const QString a(longest, QLatin1Char('a'));
    const QString b(longest, QLatin1Char('b'));
    const QString c(longest, QLatin1Char('c'));
    const struct {
        const char* name;
        QString text;
        int emptied; // a row the person emptied first, or -1
        bool backspace;
        int row;
        QString expected;
        int cursorRow;
        int cursorPosition;
    } cases[] = {
        {"backspace after a soft cut", a + b + c, -1, true, 1, a.chopped(1) + b + c, 0, int(longest - 1)},
        {"backspace after a line break", a + b + "\n" + c, -1, true, 2, a + b + c, 1, int(longest)},
        {"backspace after a surrogate pair", a.chopped(2) + grin + b + c, -1, true, 1, a.chopped(2) + b + c,
         0, int(longest - 2)},
        {"backspace past an emptied piece", a + b + c, 1, true, 2, a.chopped(1) + c, 0, int(longest - 1)},
        {"backspace in the first piece", a + b, -1, true, 0, a + b, -1, -1},
        {"delete before a soft cut", a + b + c, -1, false, 0, a + b.mid(1) + c, 0, int(longest)},
        {"delete before a line break", a + b + "\n" + c, -1, false, 1, a + b + c, 1, int(longest)},
        {"delete before a surrogate pair", a + grin + b.chopped(1) + c, -1, false, 0, a + b.chopped(1) + c, 0,
         int(longest)},
        {"delete past an emptied piece", a + b + c, 1, false, 0, a + c.mid(1), 0, int(longest)},
        {"delete at the very end", a + b + "\n", -1, false, 1, a + b, -1, -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Held held(k.text);
        ASSERT_GE(held.pieces.rowCount(), 2);
        if (k.emptied >= 0)
            held.pieces.edit(k.emptied, QString());
        QSignalSpy placed(&held.pieces, &TextPieces::cursorPlaced);
        if (k.backspace)
            held.pieces.eraseBefore(k.row);
        else
            held.pieces.eraseAfter(k.row);
        Held::settle();
        EXPECT_TRUE(held.pieces.text() == k.expected)
            << held.pieces.text().size() << " " << k.expected.size();
        if (k.cursorRow < 0) {
            EXPECT_EQ(placed.count(), 0);
            continue;
        }
        ASSERT_EQ(placed.count(), 1);
        EXPECT_EQ(placed.at(0).at(0).toInt(), k.cursorRow);
        EXPECT_EQ(placed.at(0).at(1).toInt(), k.cursorPosition);
    }
}

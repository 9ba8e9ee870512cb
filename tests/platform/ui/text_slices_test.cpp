#include "platform/ui/TextSlices.h"

#include <gtest/gtest.h>

namespace {
constexpr qsizetype longest = TextSlices::longest;

QString run(qsizetype length, char c = 'a') {
    return QString(length, QLatin1Char(c));
}
QString words(qsizetype length) {
    return QStringLiteral("printed words on a page ").repeated(length / 24 + 1).left(length);
}
} // namespace

// The pieces join to the very text, each holds at most `longest` characters besides the line break that
// ends it, and a line break only ends a piece; a text whose paragraphs are all short needs none.
TEST(TextSlicesTest, PiecesJoinToTheTextExactlyAndStayShort) {
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    const struct {
        const char* name;
        QString text;
        QList<qsizetype> sizes; // of the pieces, when checked; empty: any
        bool needsPieces;
    } cases[] = {
        {"nothing", QString(), {}, false},
        {"short lines, long in all", (words(longest - 1) + QLatin1Char('\n')).repeated(5), {}, false},
        {"one line of the longest length", run(longest), {}, false},
        {"one character more", run(longest + 1), {longest, 1}, true},
        {"unbroken, ten times the longest", run(10 * longest), {}, true},
        {"a pair of surrogates at the cut stays whole",
         run(longest - 1) + grin + run(5, 'b'),
         {longest - 1, 7},
         true},
        {"words, cut after a space", words(5 * longest + 7), {}, true},
        {"short lines, an empty one, a long paragraph and a final break",
         QStringLiteral("first\n\n") + run(longest + 10) + QStringLiteral("\nlast\n"),
         {6, 1, longest, 11, 5},
         true},
        {"a line break right after a full piece",
         run(longest) + QStringLiteral("\n") + run(longest + 1),
         {longest + 1, longest, 1},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList pieces = TextSlices::of(c.text);
        EXPECT_EQ(!pieces.isEmpty(), c.needsPieces);
        if (pieces.isEmpty())
            continue;
        EXPECT_EQ(pieces.join(QString()), c.text);
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const QString& piece = pieces.at(i);
            const qsizetype breakAt = piece.indexOf(QLatin1Char('\n'));
            EXPECT_TRUE(breakAt < 0 || breakAt == piece.size() - 1) << i;
            EXPECT_LE(piece.size() - (breakAt < 0 ? 0 : 1), longest) << i;
            EXPECT_FALSE(piece.isEmpty()) << i;
            EXPECT_FALSE(piece.back().isHighSurrogate()) << i;
        }
        if (!c.sizes.isEmpty()) {
            QList<qsizetype> sizes;
            for (const QString& piece : pieces)
                sizes << piece.size();
            EXPECT_EQ(sizes, c.sizes);
        }
    }
}

// Ordinary words are cut after the last white space that fits, so no word is split between two pieces.
TEST(TextSlicesTest, WordsAreNotSplitBetweenPieces) {
    const QString text = words(20 * longest);
    const QStringList pieces = TextSlices::of(text);
    ASSERT_GT(pieces.size(), 10);
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        EXPECT_TRUE(pieces.at(i).back().isSpace()) << i;
        EXPECT_GT(pieces.at(i).size(), longest - 24) << "cut at the last space that fits";
    }
}

/*
 * Cuts text into pieces that join back to it exactly: of first checks for a long paragraph, cut
 * walks paragraph by paragraph, and pieceEnd picks where each piece stops.
 */
#include "platform/ui/TextSlices.h"

namespace {
bool hasLongParagraph(const QString& text) {
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        // The length excludes the paragraph's line break.
        if (end - start > TextSlices::longest)
            return true;
        start = end + 1;
    }
    return false;
}

// Where a piece starting at `start` ends (exclusive), for a paragraph ending at `end` (its break excluded).
qsizetype pieceEnd(const QString& text, qsizetype start, qsizetype end) {
    // The rest fits: for "ab\ncd", start 0 and end 2 give 3, so the piece "ab\n" keeps its break.
    if (end - start <= TextSlices::longest)
        return end < text.size() ? end + 1 : end;
    const qsizetype limit = start + TextSlices::longest;
    // Returning the index after the space keeps the space at the end of this piece.
    for (qsizetype i = limit; i > start; --i)
        if (text.at(i - 1).isSpace())
            return i;
    // With no space, limit is below end and so inside the text; stepping back one keeps a
    // surrogate pair whole.
    return text.at(limit - 1).isHighSurrogate() && text.at(limit).isLowSurrogate() ? limit - 1 : limit;
}
} // namespace

QStringList TextSlices::of(const QString& text) {
    return hasLongParagraph(text) ? cut(text) : QStringList();
}

QStringList TextSlices::cut(const QString& text) {
    QStringList pieces;
    qsizetype start = 0;
    qsizetype paragraphEnd = -1;
    while (start < text.size()) {
        // A paragraph's end is searched once and reused for each of its pieces.
        if (paragraphEnd < start) {
            paragraphEnd = text.indexOf(QLatin1Char('\n'), start);
            if (paragraphEnd < 0)
                paragraphEnd = text.size();
        }
        const qsizetype end = pieceEnd(text, start, paragraphEnd);
        pieces << text.sliced(start, end - start);
        start = end;
    }
    return pieces;
}

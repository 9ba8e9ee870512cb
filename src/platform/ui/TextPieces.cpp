#include "platform/ui/TextPieces.h"

#include "platform/ui/TextSlices.h"

#include <optional>
#include <utility>

namespace {
// A piece is cut again only once it is well past the longest a fresh cut makes, so that typing at the end
// of a full piece does not cut it at every key.
constexpr qsizetype longestEdited = 2 * TextSlices::longest;

// The number of UTF-16 units of a text's last character, and of its first.
qsizetype lastCharacterSize(const QString& text) {
    const qsizetype n = text.size();
    return n >= 2 && text.at(n - 1).isLowSurrogate() && text.at(n - 2).isHighSurrogate() ? 2 : 1;
}
qsizetype firstCharacterSize(const QString& text) {
    return text.size() >= 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
}

// How Qt's text item gives back a character it was given: its plain text turns a no-break space into a
// space, and a line or paragraph separator or a carriage return into a line break.
QChar drawn(QChar c) {
    switch (c.unicode()) {
    case 0x00a0:
        return QLatin1Char(' ');
    case '\r':
    case 0x2028:
    case 0x2029:
    case 0xfdd0:
    case 0xfdd1:
        return QLatin1Char('\n');
    default:
        return c;
    }
}

bool sameCharacter(QChar before, QChar now) {
    return before == now || drawn(before) == now;
}

// What a piece holds after an edit: Qt gives the piece's text back with some characters drawn alike (see
// `drawn`), so only the part that changed is taken from it; around it every character stays as it was.
QString keptAround(const QString& before, const QString& now) {
    const qsizetype shorter = std::min(before.size(), now.size());
    qsizetype head = 0;
    while (head < shorter && sameCharacter(before.at(head), now.at(head)))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           sameCharacter(before.at(before.size() - 1 - tail), now.at(now.size() - 1 - tail)))
        ++tail;
    return before.first(head) + QStringView(now).sliced(head, now.size() - head - tail).toString() +
           before.last(tail);
}
} // namespace

TextPieces::TextPieces(QObject* parent) : QAbstractListModel(parent) {}

TextPieces::Piece TextPieces::pieceOf(const QString& text) {
    // The line break that ends a piece is where the next piece starts a line anyway: it is not shown.
    if (text.endsWith(QLatin1Char('\n')))
        return {text.first(text.size() - 1), true};
    return {text, false};
}

void TextPieces::reset(const QStringList& pieces) {
    beginResetModel();
    m_pieces.clear();
    m_pieces.reserve(pieces.size());
    for (const QString& piece : pieces)
        m_pieces << pieceOf(piece);
    m_cursorRow = -1;
    endResetModel();
}

QString TextPieces::text() const {
    qsizetype size = 0;
    for (const Piece& piece : m_pieces)
        size += piece.shown.size() + 1;
    QString text;
    text.reserve(size);
    for (const Piece& piece : m_pieces) {
        text += piece.shown;
        if (piece.breakAfter)
            text += QLatin1Char('\n');
    }
    return text;
}

int TextPieces::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_pieces.size());
}

QVariant TextPieces::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == ShownRole || role == Qt::DisplayRole)
        return m_pieces.at(index.row()).shown;
    return {};
}

QHash<int, QByteArray> TextPieces::roleNames() const {
    return {{ShownRole, QByteArrayLiteral("shown")}};
}

void TextPieces::edit(int row, const QString& shown) {
    if (row < 0 || row >= m_pieces.size())
        return;
    const QString kept = keptAround(m_pieces.at(row).shown, shown);
    if (kept == m_pieces.at(row).shown)
        return;
    // The view shows this text already: telling it again would only set its text anew.
    m_pieces[row].shown = kept;
    emit edited();
    if (kept.size() > longestEdited)
        cutLater();
}

void TextPieces::cutLater() {
    if (!m_cutPending) {
        // Not now: the piece's own item is still handling the change that brought it here.
        m_cutPending = true;
        QMetaObject::invokeMethod(this, &TextPieces::cutLongPieces, Qt::QueuedConnection);
    }
}

void TextPieces::noteCursor(int row, int position) {
    m_cursorRow = row;
    m_cursorPosition = position;
}

void TextPieces::cutLongPieces() {
    m_cutPending = false;
    std::optional<std::pair<int, int>> cursor;
    for (int row = int(m_pieces.size()) - 1; row >= 0; --row) {
        const Piece piece = m_pieces.at(row);
        if (piece.shown.size() <= longestEdited)
            continue;
        const QStringList cut =
            TextSlices::cut(piece.breakAfter ? piece.shown + QLatin1Char('\n') : piece.shown);
        beginRemoveRows({}, row, row);
        m_pieces.removeAt(row);
        endRemoveRows();
        beginInsertRows({}, row, row + int(cut.size()) - 1);
        for (qsizetype i = 0; i < cut.size(); ++i)
            m_pieces.insert(row + i, pieceOf(cut.at(i)));
        endInsertRows();
        if (row == m_cursorRow) {
            // The cursor goes to the same character, in whichever new piece now holds it.
            qsizetype start = 0;
            for (qsizetype i = 0; i < cut.size(); ++i) {
                const qsizetype end = start + cut.at(i).size();
                if (m_cursorPosition < end || i + 1 == cut.size()) {
                    cursor = {row + int(i), int(std::min(m_cursorPosition - start,
                                                         qsizetype(m_pieces.at(row + i).shown.size())))};
                    break;
                }
                start = end;
            }
        } else if (row < m_cursorRow) {
            m_cursorRow += int(cut.size()) - 1;
        }
    }
    emit edited();
    if (cursor)
        emit cursorPlaced(cursor->first, cursor->second);
}

void TextPieces::join(int row) {
    Piece& first = m_pieces[row];
    const int position = int(first.shown.size());
    first.shown += m_pieces.at(row + 1).shown;
    first.breakAfter = m_pieces.at(row + 1).breakAfter;
    beginRemoveRows({}, row + 1, row + 1);
    m_pieces.removeAt(row + 1);
    endRemoveRows();
    emit dataChanged(index(row), index(row), {ShownRole});
    emit edited();
    emit cursorPlaced(row, position);
    noteCursor(row, position);
    if (m_pieces.at(row).shown.size() > longestEdited)
        cutLater();
}

void TextPieces::eraseBefore(int row) {
    if (row <= 0 || row >= m_pieces.size())
        return;
    // Pieces emptied by the person hold no character: the one to erase is before them.
    while (row > 1 && m_pieces.at(row - 1).shown.isEmpty() && !m_pieces.at(row - 1).breakAfter) {
        beginRemoveRows({}, row - 1, row - 1);
        m_pieces.removeAt(row - 1);
        endRemoveRows();
        --row;
    }
    Piece& before = m_pieces[row - 1];
    if (before.breakAfter)
        before.breakAfter = false;
    else if (!before.shown.isEmpty())
        before.shown.chop(lastCharacterSize(before.shown));
    QMetaObject::invokeMethod(
        this, [this, row] { join(row - 1); }, Qt::QueuedConnection);
}

void TextPieces::eraseAfter(int row) {
    if (row < 0 || row >= m_pieces.size())
        return;
    Piece& piece = m_pieces[row];
    if (piece.breakAfter) {
        piece.breakAfter = false;
    } else {
        while (row + 2 < m_pieces.size() && m_pieces.at(row + 1).shown.isEmpty() &&
               !m_pieces.at(row + 1).breakAfter) {
            beginRemoveRows({}, row + 1, row + 1);
            m_pieces.removeAt(row + 1);
            endRemoveRows();
        }
        if (row + 1 >= m_pieces.size())
            return;
        Piece& after = m_pieces[row + 1];
        if (!after.shown.isEmpty())
            after.shown.remove(0, firstCharacterSize(after.shown));
        else
            after.breakAfter = false;
    }
    if (row + 1 >= m_pieces.size()) {
        emit edited();
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, row] { join(row); }, Qt::QueuedConnection);
}

#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The pieces of a text with very long paragraphs, as a list that a view shows and edits piece by piece
// (each piece its own small text item); the text is joined from them only when someone reads it, so a key
// press costs the same in a text of 10 MB as in one of 10 kB.
class TextPieces final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its text view")
public:
    enum Role { ShownRole = Qt::UserRole + 1 };

    explicit TextPieces(QObject* parent);

    // Takes the pieces a text was cut into (see TextSlices): each keeps the line break that ends it.
    void reset(const QStringList& pieces);
    bool isEmpty() const { return m_pieces.isEmpty(); }
    // The text the pieces make, with every edit.
    QString text() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // What a piece shows now that the person edited it (the line break that ends it stays). A piece grown
    // long, by a paste say, is cut again once the event is over.
    Q_INVOKABLE void edit(int row, const QString& shown);
    // Where the cursor is, so that it stays at its character when its piece is cut again.
    Q_INVOKABLE void noteCursor(int row, int position);
    // Backspace at the start of a piece: the character before it goes, and the two pieces become one.
    Q_INVOKABLE void eraseBefore(int row);
    // Delete at the end of a piece: the character after it goes, and the two pieces become one.
    Q_INVOKABLE void eraseAfter(int row);

signals:
    // A piece's text changed (an edit, or pieces cut or joined).
    void edited();
    // The pieces around the cursor were cut or joined: it belongs at `position` in piece `row`.
    void cursorPlaced(int row, int position);

private:
    struct Piece {
        QString shown;
        bool breakAfter = false;
    };
    static Piece pieceOf(const QString& text);
    // Joins piece `row` and the one after it (the character between them already gone).
    void join(int row);
    // Cuts long pieces again once the event under way is over.
    void cutLater();
    void cutLongPieces();

    QList<Piece> m_pieces;
    int m_cursorRow = -1;
    int m_cursorPosition = 0;
    bool m_cutPending = false;
};

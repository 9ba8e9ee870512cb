#pragma once

#include "platform/ui/TextPieces.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Where a text view's text lives: whole in its text area, or, when a paragraph is too long for Qt to draw
// quickly (see TextSlices), in pieces that each show and edit on their own. Its `text` is the whole text
// either way, joined from the pieces when it is read.
// Not final: its QML component derives from it.
class TextViewItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QQuickItem* area READ area WRITE setArea NOTIFY areaChanged)
    Q_PROPERTY(TextPieces* pieces READ pieces CONSTANT)
    Q_PROPERTY(bool inPieces READ inPieces NOTIFY inPiecesChanged)
public:
    explicit TextViewItem(QQuickItem* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // The text area that holds a text whole; its `text` property is read and written.
    QQuickItem* area() const { return m_area; }
    void setArea(QQuickItem* area);
    TextPieces* pieces() const { return m_pieces; }
    bool inPieces() const { return !m_pieces->isEmpty(); }

signals:
    void textChanged();
    void areaChanged();
    void inPiecesChanged();

private:
    TextPieces* m_pieces;
    QPointer<QQuickItem> m_area;
    // A text given before the area is there.
    QString m_waiting;
};

#include "platform/ui/TextViewItem.h"

#include "platform/ui/TextSlices.h"

TextViewItem::TextViewItem(QQuickItem* parent) : QQuickItem(parent), m_pieces(new TextPieces(this)) {
    connect(m_pieces, &TextPieces::edited, this, &TextViewItem::textChanged);
}

QString TextViewItem::text() const {
    if (inPieces())
        return m_pieces->text();
    return m_area ? m_area->property("text").toString() : m_waiting;
}

void TextViewItem::setText(const QString& text) {
    const bool wasInPieces = inPieces();
    const QStringList pieces = TextSlices::of(text);
    m_pieces->reset(pieces);
    // Which view shows changes first: the area takes a text only once it shows, at its size, so that it is
    // laid out once. With pieces the area holds nothing, and Qt lays out nothing hidden.
    if (wasInPieces != inPieces())
        emit inPiecesChanged();
    const QString whole = pieces.isEmpty() ? text : QString();
    if (m_area)
        m_area->setProperty("text", whole);
    else
        m_waiting = whole;
    emit textChanged();
}

void TextViewItem::setArea(QQuickItem* area) {
    if (m_area == area)
        return;
    if (m_area)
        disconnect(m_area, nullptr, this, nullptr);
    m_area = area;
    if (m_area) {
        if (!m_waiting.isEmpty())
            m_area->setProperty("text", std::exchange(m_waiting, QString()));
        // Typing in the area changes the text too.
        connect(m_area, SIGNAL(textChanged()), this, SIGNAL(textChanged()));
    }
    emit areaChanged();
}

/*
 * Paints the image scaled about the item's centre, either fitted inside or cropped to fill,
 * clipped to the bounds, and then a border drawn inside the edge; each setter stores its value,
 * signals and asks for a repaint.
 */
#include "platform/ui/ImageView.h"

#include <QPainter>

ImageView::ImageView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void ImageView::setImage(const QImage& image) {
    m_image = image;
    emit imageChanged();
    update();
}

void ImageView::setBorderWidth(qreal width) {
    m_borderWidth = width;
    emit borderChanged();
    update();
}

void ImageView::setBorderColor(const QColor& color) {
    m_borderColor = color;
    emit borderChanged();
    update();
}

void ImageView::setFillsBounds(bool fills) {
    m_fills = fills;
    emit imageChanged();
    update();
}

void ImageView::paint(QPainter* painter) {
    const QRectF bounds(0, 0, width(), height());
    if (!m_image.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        QSizeF drawn = m_image.size();
        // The aspect ratio is kept either way: a 200x100 image in 100x100 bounds fits as 100x50,
        // or fills as 200x100 with the clip cutting the sides.
        drawn.scale(bounds.size(), m_fills ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        QRectF target(QPointF(0, 0), drawn);
        target.moveCenter(bounds.center());
        painter->save();
        painter->setClipRect(bounds);
        painter->drawImage(target, m_image);
        painter->restore();
    }
    if (m_borderWidth > 0) {
        painter->setPen(QPen(m_borderColor, m_borderWidth));
        painter->setBrush(Qt::NoBrush);
        // Moving half the pen width inward keeps the whole stroke inside the item instead of half
        // of it outside.
        const qreal inset = m_borderWidth / 2;
        painter->drawRect(bounds.adjusted(inset, inset, -inset, -inset));
    }
}

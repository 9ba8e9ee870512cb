/*
 * Fills the whole item when no mask size is set, or else fills a path over the mask size whose
 * chosen corners are rounded; every setter signals the one appearance change and repaints.
 */
#include "platform/ui/MaskedRectangle.h"

#include <QPainter>
#include <QPainterPath>

MaskedRectangle::MaskedRectangle(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void MaskedRectangle::setColor(const QColor& color) {
    m_color = color;
    emit appearanceChanged();
    update();
}

void MaskedRectangle::setMaskCorners(int corners) {
    m_corners = corners;
    emit appearanceChanged();
    update();
}

void MaskedRectangle::setMaskRadius(double radius) {
    m_radius = radius;
    emit appearanceChanged();
    update();
}

void MaskedRectangle::setMaskSize(const QSizeF& size) {
    m_maskSize = size;
    emit appearanceChanged();
    update();
}

void MaskedRectangle::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_maskSize.isEmpty()) {
        painter->fillRect(QRectF(0, 0, width(), height()), m_color);
        return;
    }
    const QRectF r(QPointF(0, 0), m_maskSize);
    // The radius is capped at half the shorter side so opposite corners never overlap: a radius of
    // 30 over 40x100 becomes 20.
    const double radius = std::min({m_radius, r.width() / 2, r.height() / 2});
    auto cornerRadius = [&](int bit) { return (m_corners & bit) ? radius : 0.0; };
    // For example, maskCorners 5 rounds the top left and bottom left, while tr and br stay 0,
    // which leaves those corners square.
    const double tl = cornerRadius(1), tr = cornerRadius(2), bl = cornerRadius(4), br = cornerRadius(8);
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // Each corner is a quadratic curve whose control point is the rectangle's corner, not a
    // circular arc; with a radius of 0 the curve shrinks to a point.
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + tr));
    path.lineTo(r.right(), r.bottom() - br);
    path.quadTo(r.bottomRight(), QPointF(r.right() - br, r.bottom()));
    path.lineTo(r.left() + bl, r.bottom());
    path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - bl));
    path.lineTo(r.left(), r.top() + tl);
    path.quadTo(r.topLeft(), QPointF(r.left() + tl, r.top()));
    painter->fillPath(path, m_color);
}

#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// A filled rectangle drawn through a corner mask: the corners named in `maskCorners` (bit 1 top left,
// 2 top right, 4 bottom left, 8 bottom right) are rounded with `maskRadius` over `maskSize`, the bounds the
// mask was made for. Outside the mask nothing is drawn, as with a layer mask.
class MaskedRectangle : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(int maskCorners READ maskCorners WRITE setMaskCorners NOTIFY appearanceChanged)
    Q_PROPERTY(double maskRadius READ maskRadius WRITE setMaskRadius NOTIFY appearanceChanged)
    Q_PROPERTY(QSizeF maskSize READ maskSize WRITE setMaskSize NOTIFY appearanceChanged)
public:
    explicit MaskedRectangle(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    int maskCorners() const { return m_corners; }
    void setMaskCorners(int corners);
    double maskRadius() const { return m_radius; }
    void setMaskRadius(double radius);
    QSizeF maskSize() const { return m_maskSize; }
    void setMaskSize(const QSizeF& size);

    void paint(QPainter* painter) override;

signals:
    void appearanceChanged();

private:
    QColor m_color = Qt::white;
    int m_corners = 0;
    double m_radius = 0;
    QSizeF m_maskSize; // empty: no mask
};

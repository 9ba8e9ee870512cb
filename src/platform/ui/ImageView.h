#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// Shows an in-memory image, scaled to fit and centred, with an optional border (thumbnails, previews).
class ImageView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderChanged)
    Q_PROPERTY(bool fillsBounds READ fillsBounds WRITE setFillsBounds NOTIFY imageChanged)
public:
    explicit ImageView(QQuickItem* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    // Crop to fill the whole item instead of fitting inside it.
    bool fillsBounds() const { return m_fills; }
    void setFillsBounds(bool fills);

    void paint(QPainter* painter) override;

signals:
    void imageChanged();
    void borderChanged();

private:
    QImage m_image;
    qreal m_borderWidth = 0;
    QColor m_borderColor = Qt::transparent;
    bool m_fills = false;
};

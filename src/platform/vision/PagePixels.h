#pragma once

#include <QImage>
#include <QSize>

// A page's pixels as recognition asks for them: reduced in size where the source can make a smaller copy
// cheaply (a JPEG decodes at a fraction of its size, in grey, without its full colour bitmap ever being
// built), so that recognising a photo need not hold the photo whole.
class PagePixels {
public:
    virtual ~PagePixels() = default;
    // The page's upright size in pixels; empty when it has none.
    virtual QSize size() const = 0;
    // The page upright, each side at least `eighths` (1..8) eighths of size()'s: a larger copy, up to the
    // full size, and any format will do (the caller scales and greys it). Null when the pixels cannot be
    // had.
    virtual QImage scaledAtLeast(int eighths) const = 0;
};

// A bitmap already in memory: given whole at every scale.
class BitmapPagePixels final : public PagePixels {
public:
    explicit BitmapPagePixels(QImage bitmap) : m_bitmap(std::move(bitmap)) {}

    QSize size() const override { return m_bitmap.isNull() ? QSize() : m_bitmap.size(); }
    QImage scaledAtLeast(int) const override { return m_bitmap; }

private:
    QImage m_bitmap;
};

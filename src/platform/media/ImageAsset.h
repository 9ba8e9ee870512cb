#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Named pictures of the app's own assets (resources/images): SVG drawn at the size asked for, or bitmaps.
class ImageAsset final {
public:
    ImageAsset() = delete;

    // The asset drawn to fit `size` (its own size when `size` is empty); a null image when there is none.
    static QImage named(const QString& name, QSize size = {});
};

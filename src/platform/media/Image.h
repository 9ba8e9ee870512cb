#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

// The app's still image: pixels turned upright as the file's EXIF orientation tag says, or no bitmap at all
// when the source was damaged, empty or too large to hold. A photo read from a JPEG keeps its compressed
// bytes (a tenth of its bitmap, or less) and is decoded again each time its pixels are asked for, so that
// holding a photo does not hold its full bitmap, and recognition can have it decoded small and grey.
class Image final {
public:
    // Larger pictures are refused before their pixels are allocated (a 48 MP photo still fits).
    static constexpr qint64 maxPixelCount = 50'000'000;
    // Encoded files larger than this are not read into memory.
    static constexpr qint64 maxFileBytes = 256 * 1024 * 1024;

    static std::shared_ptr<Image> fromFile(const QString& path);
    static std::shared_ptr<Image> fromData(const QByteArray& encoded);
    static std::shared_ptr<Image> fromQImage(const QImage& image);

    // The decoded pixels; absent for an undecodable, truncated, empty or oversized source.
    std::optional<QImage> bitmap() const;
    // The pixels upright, each side `eighths` (1..8) eighths of the bitmap's, rounded up, decoded straight
    // from the kept JPEG, in grey (Grayscale8, the brightness alone) when asked; absent when the image holds
    // a bitmap instead.
    std::optional<QImage> reducedCopy(int eighths, bool grey) const;
    // The part of the picture inside `rect` (upright pixels, clipped to the picture); a kept JPEG stays kept.
    std::shared_ptr<Image> cropped(const QRect& rect) const;
    // The bitmap's size in pixels; (0, 0) when there is no bitmap.
    QSize size() const;
    // The bitmap as JPEG at `quality` 0..1 (0.9 is quality 90), transparency flattened onto white;
    // empty when there is no bitmap.
    QByteArray jpegData(double quality) const;

    // Only photo formats are decoded (JPEG, PNG, WebP, GIF, BMP), told by content; files are read only
    // when they are regular files of at most maxFileBytes. A JPEG of more scans than a photo has is refused
    // (see JpegScanLimit).

    // Decodes the file upright and scaled to fit inside `boxSize`, letting the decoder skip pixels (JPEG
    // decodes at a reduced scale) rather than building the full bitmap; a null image when it cannot be
    // decoded. The file is not read through a symbolic link.
    static QImage decodeThumbnail(const QString& path, QSize boxSize);
    // Decodes the file upright, its middle cut to the shape of `cellSize` and scaled down to that size (a
    // smaller piece is left as it is): what a grid cell filled with the picture shows. The file is read
    // as the loader reads it (a link to a regular file is followed); a null image when it cannot be decoded.
    static QImage decodeCellPicture(const QString& path, QSize cellSize);

    // A JPEG kept compressed: what is decoded when the pixels are asked for.
    struct KeptJpeg {
        QByteArray bytes;
        QImageIOHandler::Transformations turn;
        QSize uprightSize;
        QRect crop; // the part shown, upright; the whole picture when empty
    };

private:
    explicit Image(std::optional<QImage> bitmap) : m_bitmap(std::move(bitmap)) {}
    explicit Image(KeptJpeg jpeg) : m_jpeg(std::move(jpeg)) {}

    std::optional<QImage> m_bitmap;
    std::optional<KeptJpeg> m_jpeg;
};

#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <optional>

// Decodes a whole JPEG with libjpeg straight into upright pixels (RGB32, or Grayscale8 for a grey photo).
// A phone photo's pixels are stored turned; Qt's reader decodes them as stored and then turns the whole
// bitmap in a second full-size copy, which costs as much again as the decoding. Here each band of decoded
// rows is written once, to where it belongs upright.
namespace JpegDecoder {
// What comes out: libjpeg scales the picture down while decoding (from the blocks' lowest frequencies, far
// cheaper than decoding it whole and scaling) and, for grey, decodes only the brightness.
struct Output {
    int eighths = 8;   // 1..8: each side is this many eighths of the picture's, rounded up
    bool grey = false; // Grayscale8 even for a colour photo
};

// `turn` is how the stored pixels are shown upright (from the file's EXIF orientation tag). Absent when the
// data is damaged, larger than `maxPixelCount` (at full size), or in a colour space other than colour or
// grey (CMYK).
std::optional<QImage> decodeUpright(const QByteArray& jpeg, QImageIOHandler::Transformations turn,
                                    qint64 maxPixelCount, Output output = {});
} // namespace JpegDecoder

#include "platform/media/Image.h"

#include "platform/core/FileManager.h"
#include "platform/media/JpegDecoder.h"
#include "platform/media/PhotoFormat.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace {
// Room for the largest accepted picture at four bytes a pixel, so Qt's own guard never refuses one we accept.
constexpr int allocationLimitMegabytes = int(Image::maxPixelCount * 4 / (1024 * 1024)) + 1;

bool isRestartMarker(uchar marker) {
    return marker >= 0xD0 && marker <= 0xD7;
}

// Whether a JPEG stream runs on to its end-of-image marker. The decoder takes a file that was cut short
// without complaint and paints the missing rows grey, so a truncated photo is caught here instead.
bool jpegIsComplete(const QByteArray& data) {
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype count = data.size();
    if (count < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return false;
    qsizetype at = 2;
    while (at < count) {
        while (at < count && bytes[at] != 0xFF) // stray bytes before a marker, as the decoder skips them
            ++at;
        while (at < count && bytes[at] == 0xFF) // fill bytes
            ++at;
        if (at >= count)
            return false;
        const uchar marker = bytes[at++];
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || isRestartMarker(marker))
            continue;
        if (at + 2 > count)
            return false;
        const int length = (bytes[at] << 8) | bytes[at + 1];
        if (length < 2)
            return false;
        at += length;
        if (marker != 0xDA)
            continue;
        // Entropy-coded data ends at the first marker that is neither a stuffed 0xFF nor a restart.
        while (at + 1 < count &&
               !(bytes[at] == 0xFF && bytes[at + 1] != 0x00 && !isRestartMarker(bytes[at + 1])))
            ++at;
        if (at + 1 >= count)
            return false;
    }
    return false;
}

// Whether a BMP file is as long as its header says: the decoder, too, reads a cut-short one as whole.
bool bmpIsComplete(const QByteArray& data) {
    if (data.size() < 14)
        return false;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const quint32 declared =
        quint32(bytes[2]) | quint32(bytes[3]) << 8 | quint32(bytes[4]) << 16 | quint32(bytes[5]) << 24;
    return qint64(declared) <= data.size();
}

bool tooLarge(QSize size) {
    return qint64(size.width()) * qint64(size.height()) > Image::maxPixelCount;
}

void prepare(QImageReader& reader) {
    // A phone stores a portrait photo's pixels turned and says in its EXIF orientation tag how to show them:
    // the bitmap is built the way the person sees the photo. Turning keeps the pixel count, so the size
    // checks below hold for the stored size as well.
    reader.setAutoTransform(true);
    reader.setAllocationLimit(allocationLimitMegabytes);
}

// Whether the reader turns the stored pixels a quarter turn to show them upright (width and height swap).
bool turnsQuarter(const QImageReader& reader) {
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

// A reader over the bytes in the photo format their content shows, never guessing another format from
// the content or a name; false when the bytes are no photo.
bool open(QBuffer& buffer, QImageReader& reader, const QByteArray& encoded) {
    const std::optional<QByteArray> format = PhotoFormat::of(encoded);
    if (!format)
        return false;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    reader.setDevice(&buffer);
    reader.setFormat(*format);
    reader.setAutoDetectImageFormat(false);
    prepare(reader);
    return true;
}

std::optional<QImage> decode(const QByteArray& encoded) {
    QBuffer buffer;
    QImageReader reader;
    if (!open(buffer, reader, encoded))
        return std::nullopt;
    // The header's size is checked before any pixel memory is asked for.
    const QSize declared = reader.size();
    if (!reader.canRead() || (declared.isValid() && (declared.isEmpty() || tooLarge(declared))))
        return std::nullopt;
    if ((reader.format() == "jpeg" && !jpegIsComplete(encoded)) ||
        (reader.format() == "bmp" && !bmpIsComplete(encoded)))
        return std::nullopt;
    // A colour or grey JPEG is decoded straight into upright pixels; anything else (and a JPEG our decoder
    // refuses) goes through Qt's reader.
    if (reader.format() == "jpeg")
        if (std::optional<QImage> upright =
                JpegDecoder::decodeUpright(encoded, reader.transformation(), Image::maxPixelCount))
            return upright;
    QImage image = reader.read();
    if (image.isNull() || image.size().isEmpty() || tooLarge(image.size()))
        return std::nullopt;
    return image;
}
} // namespace

std::shared_ptr<Image> Image::fromFile(const QString& path) {
    const Result<QByteArray> encoded = FileManager::contentsOfRegularFile(path, maxFileBytes);
    return fromData(encoded ? encoded.value() : QByteArray());
}

std::shared_ptr<Image> Image::fromData(const QByteArray& encoded) {
    return std::shared_ptr<Image>(new Image(decode(encoded)));
}

std::shared_ptr<Image> Image::fromQImage(const QImage& image) {
    const bool usable = !image.isNull() && !image.size().isEmpty() && !tooLarge(image.size());
    return std::shared_ptr<Image>(new Image(usable ? std::optional(image) : std::nullopt));
}

std::optional<QImage> Image::bitmap() const {
    return m_bitmap;
}

QSize Image::size() const {
    return m_bitmap ? m_bitmap->size() : QSize(0, 0);
}

QByteArray Image::jpegData(double quality) const {
    if (!m_bitmap)
        return {};
    QImage opaque = *m_bitmap;
    if (opaque.hasAlphaChannel()) {
        // JPEG has no transparency; see-through parts would otherwise come out black.
        opaque = QImage(m_bitmap->size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, *m_bitmap);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(qRound(qBound(0.0, quality, 1.0) * 100));
    if (!writer.write(opaque))
        return {};
    return bytes;
}

QImage Image::decodeThumbnail(const QString& path, QSize boxSize) {
    if (boxSize.isEmpty())
        return {};
    const Result<QByteArray> encoded =
        FileManager::contentsOfRegularFile(path, maxFileBytes, FileManager::Links::Refuse);
    QBuffer buffer;
    QImageReader reader;
    if (!encoded || !open(buffer, reader, encoded.value()))
        return {};
    const QSize stored = reader.size();
    if (!reader.canRead() || !stored.isValid() || stored.isEmpty())
        return {};
    // The box is fitted by the upright picture; the decoder scales the pixels as stored, before turning them.
    const bool quarter = turnsQuarter(reader);
    const QSize upright = quarter ? stored.transposed() : stored;
    const QSize fittedUpright = upright.scaled(boxSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const QSize fitted = quarter ? fittedUpright.transposed() : fittedUpright;
    // Only JPEG decodes at a reduced scale (down to an eighth); other formats build the full bitmap first,
    // so the same size limit holds for them.
    if (tooLarge(stored) && reader.format() != "jpeg")
        return {};
    if (fitted.width() < stored.width())
        reader.setScaledSize(fitted);
    QImage image = reader.read();
    return image.isNull() ? QImage() : image;
}

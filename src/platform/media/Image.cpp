#include "platform/media/Image.h"

#include "platform/core/FileManager.h"
#include "platform/media/JpegDecoder.h"
#include "platform/media/JpegScanLimit.h"
#include "platform/media/JpegStructure.h"
#include "platform/media/PhotoFormat.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <variant>

namespace {
// Room for the largest accepted picture at four bytes a pixel, so Qt's own guard never refuses one we accept.
constexpr int allocationLimitMegabytes = int(Image::maxPixelCount * 4 / (1024 * 1024)) + 1;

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

// Whether libjpeg can decode the file within bounds: a few scans, and no whole-picture buffer larger than a
// real photo's.
bool withinJpegBounds(const JpegStructure& jpeg) {
    return jpeg.scans <= JpegScanLimit::maxScans &&
           jpeg.wholePictureBufferBytes <= JpegStructure::maxBufferBytes;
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

// A picture as the loader keeps it: a bitmap, a JPEG kept compressed, or nothing.
using Loaded = std::variant<std::monostate, QImage, Image::KeptJpeg>;

Loaded load(const QByteArray& encoded) {
    QBuffer buffer;
    QImageReader reader;
    if (!open(buffer, reader, encoded))
        return {};
    // The header's size is checked before any pixel memory is asked for.
    const QSize declared = reader.size();
    if (!reader.canRead() || (declared.isValid() && (declared.isEmpty() || tooLarge(declared))))
        return {};
    if (reader.format() == "jpeg") {
        const JpegStructure jpeg = JpegStructure::of(encoded);
        if (!jpeg.complete || !withinJpegBounds(jpeg))
            return {};
    }
    if (reader.format() == "bmp" && !bmpIsComplete(encoded))
        return {};
    // A colour or grey JPEG that our decoder takes is kept compressed; decoding it at an eighth of its size
    // reads all its data, so damage shows now, at little cost. Anything else (and a JPEG our decoder refuses)
    // goes through Qt's reader.
    if (reader.format() == "jpeg" && declared.isValid() &&
        JpegDecoder::decodeUpright(encoded, reader.transformation(), Image::maxPixelCount, {1, true}))
        return Image::KeptJpeg{encoded, reader.transformation(),
                               turnsQuarter(reader) ? declared.transposed() : declared, QRect()};
    QImage image = reader.read();
    if (image.isNull() || image.size().isEmpty() || tooLarge(image.size()))
        return {};
    return image;
}

// `rect` at `eighths` of its scale, its edges moved outwards to whole pixels.
QRect scaledOutwards(const QRect& rect, int eighths) {
    const auto down = [eighths](int edge) { return edge * eighths / 8; };
    const auto up = [eighths](int edge) { return (edge * eighths + 7) / 8; };
    return {QPoint(down(rect.left()), down(rect.top())),
            QPoint(up(rect.x() + rect.width()) - 1, up(rect.y() + rect.height()) - 1)};
}

// How a small picture takes its box: fitted inside it whole, or filling it with the picture's middle.
enum class Framing { Fit, Fill };

// The largest centred piece of `whole` in the shape of `box`: what a box filled with the picture shows.
QRect middleInShapeOf(QSize whole, QSize box) {
    const QSize piece = box.scaled(whole, Qt::KeepAspectRatio).boundedTo(whole).expandedTo(QSize(1, 1));
    return {QPoint((whole.width() - piece.width()) / 2, (whole.height() - piece.height()) / 2), piece};
}

// Qt's JPEG reader decodes a clipped picture at a reduced scale only when the clip lies on that scale's
// grid. A large piece to be scaled down at least by half is narrowed to whole blocks of eight pixels: it
// moves by a few pixels and changes its shape by less than a twentieth, which its scaling makes up for.
QRect onBlocks(QRect piece, QSize scaled) {
    constexpr int large = 160;
    if (piece.width() < std::max(large, 2 * scaled.width()) ||
        piece.height() < std::max(large, 2 * scaled.height()))
        return piece;
    return {piece.x() / 8 * 8, piece.y() / 8 * 8, piece.width() / 8 * 8, piece.height() / 8 * 8};
}

// A small upright picture of the file for `box`: the decoder is asked only for the pixels shown (JPEG
// decodes at a reduced scale, down to an eighth) rather than the whole bitmap being built and scaled.
QImage decodeSmall(const QString& path, QSize box, Framing framing, FileManager::Links links) {
    if (box.isEmpty())
        return {};
    const Result<QByteArray> encoded = FileManager::contentsOfRegularFile(path, Image::maxFileBytes, links);
    QBuffer buffer;
    QImageReader reader;
    if (!encoded || !open(buffer, reader, encoded.value()))
        return {};
    const QSize stored = reader.size();
    if (!reader.canRead() || !stored.isValid() || stored.isEmpty())
        return {};
    // A JPEG decodes row by row at a reduced scale, so a larger picture than the loader takes still shows,
    // unless libjpeg would buffer all of it; other formats build the full bitmap first.
    if (reader.format() == "jpeg" ? !withinJpegBounds(JpegStructure::of(encoded.value())) : tooLarge(stored))
        return {};
    // The box is taken by the upright picture; the decoder clips and scales the pixels as stored, before
    // turning them. A centred piece is the same piece either way round.
    const bool quarter = turnsQuarter(reader);
    const auto asStored = [quarter](QSize size) { return quarter ? size.transposed() : size; };
    const QRect piece = framing == Framing::Fill ? middleInShapeOf(stored, asStored(box)) : QRect({}, stored);
    const QSize pieceUpright = asStored(piece.size());
    // Never scaled up: a piece smaller than the box is drawn larger where it is shown.
    const QSize fittedUpright = pieceUpright.width() <= box.width() && pieceUpright.height() <= box.height()
                                    ? pieceUpright
                                    : pieceUpright.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const QSize fitted = asStored(fittedUpright);
    if (piece.size() != stored)
        reader.setClipRect(onBlocks(piece, fitted));
    if (fitted != piece.size())
        reader.setScaledSize(fitted);
    QImage image = reader.read();
    return image.isNull() ? QImage() : image;
}
} // namespace

std::shared_ptr<Image> Image::fromFile(const QString& path) {
    const Result<QByteArray> encoded = FileManager::contentsOfRegularFile(path, maxFileBytes);
    return fromData(encoded ? encoded.value() : QByteArray());
}

std::shared_ptr<Image> Image::fromData(const QByteArray& encoded) {
    Loaded loaded = load(encoded);
    if (auto* jpeg = std::get_if<KeptJpeg>(&loaded))
        return std::shared_ptr<Image>(new Image(std::move(*jpeg)));
    if (auto* bitmap = std::get_if<QImage>(&loaded))
        return std::shared_ptr<Image>(new Image(std::optional(std::move(*bitmap))));
    return std::shared_ptr<Image>(new Image(std::optional<QImage>()));
}

std::shared_ptr<Image> Image::fromQImage(const QImage& image) {
    const bool usable = !image.isNull() && !image.size().isEmpty() && !tooLarge(image.size());
    return std::shared_ptr<Image>(new Image(usable ? std::optional(image) : std::nullopt));
}

std::optional<QImage> Image::bitmap() const {
    if (m_jpeg)
        return reducedCopy(8, false);
    return m_bitmap;
}

std::optional<QImage> Image::reducedCopy(int eighths, bool grey) const {
    if (!m_jpeg)
        return std::nullopt;
    std::optional<QImage> decoded =
        JpegDecoder::decodeUpright(m_jpeg->bytes, m_jpeg->turn, maxPixelCount, {eighths, grey});
    if (!decoded || m_jpeg->crop.isEmpty())
        return decoded;
    return decoded->copy(scaledOutwards(m_jpeg->crop, eighths) & decoded->rect());
}

std::shared_ptr<Image> Image::cropped(const QRect& rect) const {
    const QRect part = rect & QRect(QPoint(0, 0), size());
    if (m_jpeg && !part.isEmpty()) {
        KeptJpeg jpeg = *m_jpeg;
        jpeg.crop = m_jpeg->crop.isEmpty() ? part : part.translated(m_jpeg->crop.topLeft());
        return std::shared_ptr<Image>(new Image(std::move(jpeg)));
    }
    const std::optional<QImage> whole = bitmap();
    return fromQImage(whole && !part.isEmpty() ? whole->copy(part) : QImage());
}

QSize Image::size() const {
    if (m_jpeg)
        return m_jpeg->crop.isEmpty() ? m_jpeg->uprightSize : m_jpeg->crop.size();
    return m_bitmap ? m_bitmap->size() : QSize(0, 0);
}

QByteArray Image::jpegData(double quality) const {
    const std::optional<QImage> bitmap = this->bitmap();
    if (!bitmap)
        return {};
    QImage opaque = *bitmap;
    if (opaque.hasAlphaChannel()) {
        // JPEG has no transparency; see-through parts would otherwise come out black.
        opaque = QImage(bitmap->size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, *bitmap);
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
    return decodeSmall(path, boxSize, Framing::Fit, FileManager::Links::Refuse);
}

QImage Image::decodeCellPicture(const QString& path, QSize cellSize) {
    return decodeSmall(path, cellSize, Framing::Fill, FileManager::Links::Follow);
}

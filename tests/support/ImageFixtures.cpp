/*
 * Builds small encoded images for tests, some of them damaged on purpose, and reads back colour
 * quarters from decoded ones. The PNG helpers splice extra chunks, each with its own CRC, into a
 * freshly encoded file, and the JPEG helpers rewrite bytes of an encoded stream in place.
 */
#include "ImageFixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <gtest/gtest.h>

// Writes into an in-memory buffer; a failed write is a non-fatal test failure and returns whatever
// bytes were written.
QByteArray encoded(const QImage& image, const char* format, int quality, bool progressive) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

namespace {
// The CRC that PNG chunks carry, computed one bit at a time without a table.
quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
} // namespace

QByteArray pngChunk(const QByteArray& type, const QByteArray& data, qint64 declaredLength) {
    QByteArray chunk(4, '\0');
    // A negative declaredLength uses the data's real size; any other value lets the length field
    // disagree with the data.
    qToBigEndian(quint32(declaredLength < 0 ? data.size() : declaredLength), chunk.data());
    QByteArray crc(4, '\0');
    // The CRC always covers the real type and data, whatever length is declared.
    qToBigEndian(crc32(type + data), crc.data());
    return chunk + type + data + crc;
}

QByteArray smallPng(int width, int height, const QByteArray& extraChunks) {
    QImage grey(width, height, QImage::Format_Grayscale8);
    grey.fill(128);
    const QByteArray png = encoded(grey, "png");
    constexpr qsizetype afterHeader = 8 + 25; // signature, IHDR chunk
    // The IHDR chunk is 4 + 4 + 13 + 4 = 25 bytes, so the extra chunks go straight after it,
    // before the image data.
    return png.left(afterHeader) + extraChunks + png.mid(afterHeader);
}

QByteArray withEmptyScans(const QByteArray& jpeg, int count) {
    // The input must end with the end-of-image marker, which is chopped off and put back after the
    // added scans.
    EXPECT_TRUE(jpeg.endsWith("\xFF\xD9"));
    // SOS, length 8, one component (id 1, tables 0), coefficients 0 to 0, bit 1 refined to bit 0.
    static const QByteArray scan("\xFF\xDA\x00\x08\x01\x01\x00\x00\x00\x10", 10);
    return jpeg.chopped(2) + scan.repeated(count) + QByteArray("\xFF\xD9");
}

QByteArray withDeclaredSize(const QByteArray& jpeg, QSize size) {
    QByteArray patched = jpeg;
    // Looks for a baseline frame header first, then a progressive one, and patches only the first
    // header it finds.
    for (const char frame : {'\xC0', '\xC2'}) {
        const qsizetype at = patched.indexOf(QByteArray("\xFF") + frame);
        if (at < 0)
            continue;
        // Marker (2), length (2), precision (1), then height and width, two bytes each, high byte first.
        const qsizetype sizeAt = at + 5;
        // Big-endian halves: a height of 5000 (0x1388) is written as 0x13 then 0x88; values above
        // 65535 keep only their low 16 bits.
        patched[sizeAt] = char(size.height() >> 8);
        patched[sizeAt + 1] = char(size.height() & 0xFF);
        patched[sizeAt + 2] = char(size.width() >> 8);
        patched[sizeAt + 3] = char(size.width() & 0xFF);
        return patched;
    }
    ADD_FAILURE() << "no frame header";
    return patched;
}

std::string redQuarters(const QImage& image) {
    std::string found;
    for (const QPointF at :
         {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
        // Samples the centre of each quarter: in a 100 x 100 image these are (25,25), (75,25),
        // (25,75) and (75,75).
        const QRgb pixel = image.pixel(int(at.x() * image.width()), int(at.y() * image.height()));
        // Red means R above 150 and G below 80; otherwise white means G above 200, so a pixel of
        // any other colour is '?'.
        found += qRed(pixel) > 150 && qGreen(pixel) < 80 ? 'R' : qGreen(pixel) > 200 ? 'W' : '?';
    }
    return found;
}

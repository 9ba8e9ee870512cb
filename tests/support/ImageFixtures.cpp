#include "ImageFixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <gtest/gtest.h>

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
    qToBigEndian(quint32(declaredLength < 0 ? data.size() : declaredLength), chunk.data());
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(type + data), crc.data());
    return chunk + type + data + crc;
}

QByteArray smallPng(int width, int height, const QByteArray& extraChunks) {
    QImage grey(width, height, QImage::Format_Grayscale8);
    grey.fill(128);
    const QByteArray png = encoded(grey, "png");
    constexpr qsizetype afterHeader = 8 + 25; // signature, IHDR chunk
    return png.left(afterHeader) + extraChunks + png.mid(afterHeader);
}

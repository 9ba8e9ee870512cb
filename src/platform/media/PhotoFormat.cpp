#include "platform/media/PhotoFormat.h"

#include <QtEndian>

namespace {
bool startsWith(const QByteArray& data, const char* prefix, qsizetype length, qsizetype at = 0) {
    return data.size() >= at + length && std::equal(prefix, prefix + length, data.constData() + at);
}

// Every chunk up to IEND lies within the data. A chunk that claims more (a 276-byte file declaring a
// 2 GB text) would have the decoder allocate and zero-fill what it claims before finding the data short.
bool pngChunksFit(const QByteArray& data) {
    constexpr qsizetype signatureBytes = 8;
    constexpr qsizetype chunkOverhead = 12; // length, type, CRC
    constexpr quint32 maxChunkLength = 0x7FFFFFFF;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    qsizetype at = signatureBytes;
    while (data.size() - at >= 8) {
        const quint32 length = qFromBigEndian<quint32>(bytes + at);
        if (length > maxChunkLength || qint64(length) + chunkOverhead > data.size() - at)
            return false;
        if (startsWith(data, "IEND", 4, at + 4))
            return true;
        at += chunkOverhead + qsizetype(length);
    }
    return true; // cut short between chunks: the decoder reports the missing end itself
}
} // namespace

std::optional<QByteArray> PhotoFormat::of(const QByteArray& encoded) {
    if (startsWith(encoded, "\xFF\xD8\xFF", 3))
        return QByteArrayLiteral("jpeg");
    if (startsWith(encoded, "\x89PNG\r\n\x1A\n", 8))
        return pngChunksFit(encoded) ? std::optional(QByteArrayLiteral("png")) : std::nullopt;
    if (startsWith(encoded, "RIFF", 4) && startsWith(encoded, "WEBP", 4, 8))
        return QByteArrayLiteral("webp");
    if (startsWith(encoded, "GIF87a", 6) || startsWith(encoded, "GIF89a", 6))
        return QByteArrayLiteral("gif");
    if (startsWith(encoded, "BM", 2))
        return QByteArrayLiteral("bmp");
    return std::nullopt;
}

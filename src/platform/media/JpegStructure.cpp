#include "platform/media/JpegStructure.h"

#include <algorithm>
#include <vector>

namespace {
bool isRestartMarker(uchar marker) {
    return marker >= 0xD0 && marker <= 0xD7;
}

// A start-of-frame marker: every coding but the Huffman table (C4), arithmetic conditioning (CC) and the
// reserved C8.
bool isFrameMarker(uchar marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isProgressive(uchar frameMarker) {
    return frameMarker == 0xC2 || frameMarker == 0xC6 || frameMarker == 0xCA || frameMarker == 0xCE;
}

qint64 blocks(qint64 pixels, int sampling, int maxSampling) {
    return (pixels * sampling + 8 * maxSampling - 1) / (8 * maxSampling);
}

qint64 roundedUp(qint64 value, int multiple) {
    return (value + multiple - 1) / multiple * multiple;
}

// What the frame header declares: the picture's size and each component's sampling.
struct Frame {
    bool progressive = false;
    qint64 width = 0;
    qint64 height = 0;
    std::vector<std::pair<int, int>> sampling; // horizontal, vertical, per component

    // As libjpeg sizes its whole-picture buffer: each component's blocks, padded to whole units of its
    // sampling, 64 coefficients of two bytes a block.
    qint64 bufferBytes() const {
        int maxH = 1;
        int maxV = 1;
        for (const auto& [h, v] : sampling) {
            maxH = std::max(maxH, h);
            maxV = std::max(maxV, v);
        }
        qint64 total = 0;
        for (const auto& [h, v] : sampling)
            total += roundedUp(blocks(width, h, maxH), std::max(h, 1)) *
                     roundedUp(blocks(height, v, maxV), std::max(v, 1)) * 64 * 2;
        return total;
    }
};

Frame frameOf(const uchar* segment, int length, uchar marker) {
    Frame frame;
    frame.progressive = isProgressive(marker);
    if (length < 8)
        return frame;
    frame.height = (segment[3] << 8) | segment[4];
    frame.width = (segment[5] << 8) | segment[6];
    const int components = segment[7];
    for (int i = 0; i < components && 8 + 3 * i + 2 < length; ++i) {
        const uchar factors = segment[8 + 3 * i + 1];
        frame.sampling.emplace_back(factors >> 4, factors & 0x0F);
    }
    return frame;
}
} // namespace

JpegStructure JpegStructure::of(const QByteArray& data) {
    JpegStructure found;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype count = data.size();
    if (count < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return found;
    Frame frame;
    qsizetype at = 2;
    while (at < count) {
        while (at < count && bytes[at] != 0xFF) // stray bytes before a marker, as the decoder skips them
            ++at;
        while (at < count && bytes[at] == 0xFF) // fill bytes
            ++at;
        if (at >= count)
            return found;
        const uchar marker = bytes[at++];
        if (marker == 0x00) // a stuffed zero among stray bytes is no marker: libjpeg skips it too
            continue;
        if (marker == 0xD9) {
            found.complete = true;
            return found;
        }
        if (marker == 0x01 || isRestartMarker(marker))
            continue;
        if (at + 2 > count)
            return found;
        const int length = (bytes[at] << 8) | bytes[at + 1];
        if (length < 2)
            return found;
        const int present = int(std::min<qsizetype>(length, count - at));
        if (isFrameMarker(marker))
            frame = frameOf(bytes + at, present, marker);
        if (marker == 0xDA && ++found.scans == 1) {
            // libjpeg buffers the whole picture when the first scan is not all of it.
            const int scanComponents = present > 2 ? bytes[at + 2] : 0;
            if (frame.progressive || scanComponents < int(frame.sampling.size()))
                found.wholePictureBufferBytes = frame.bufferBytes();
        }
        at += length;
        if (marker != 0xDA)
            continue;
        // Entropy-coded data ends at the first marker that is neither a stuffed 0xFF nor a restart.
        while (at + 1 < count &&
               !(bytes[at] == 0xFF && bytes[at + 1] != 0x00 && !isRestartMarker(bytes[at + 1])))
            ++at;
        if (at + 1 >= count)
            return found;
    }
    return found;
}

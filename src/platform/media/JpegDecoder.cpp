#include "platform/media/JpegDecoder.h"

#include "platform/media/JpegScanLimit.h"
#include "platform/media/JpegStructure.h"

#include <QColorSpace>
#include <QSysInfo>

#include <array>
#include <csetjmp>
#include <cstdio> // jpeglib.h uses FILE without including its header
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <sys/mman.h>
#include <vector>

#if !defined(JCS_EXTENSIONS)
#error "libjpeg-turbo is needed: its decoder writes 32-bit pixels directly"
#endif

namespace {
// Rows decoded before they are written out: sixteen 4-byte pixels of one stored column fill a cache line
// of an upright row when the picture is turned a quarter.
constexpr int bandRows = 16;
// Room beside the whole-picture buffer for libjpeg's tables and row buffers, ample for 65,500-pixel rows.
constexpr qint64 rowRoomBytes = 64 * 1024 * 1024;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void leave(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// An empty picture whose pixels lie in 2 MiB pages where the kernel offers them: a photo's 48 MB bitmap is
// otherwise touched into being 4 KiB at a time, which costs more than decoding it.
QImage inHugePages(QSize size, QImage::Format format) {
    constexpr size_t hugePage = 2 * 1024 * 1024;
    const int bytesPerPixel = format == QImage::Format_RGB32 ? 4 : 1;
    const qsizetype bytesPerLine = (qsizetype(size.width()) * bytesPerPixel + 3) & ~qsizetype(3);
    const size_t bytes = (size_t(bytesPerLine) * size_t(size.height()) + hugePage - 1) / hugePage * hugePage;
    void* memory = std::aligned_alloc(hugePage, bytes);
    if (!memory)
        return {};
    madvise(memory, bytes, MADV_HUGEPAGE); // only a hint: without it the pages are merely smaller
    return QImage(static_cast<uchar*>(memory), size.width(), size.height(), bytesPerLine, format, std::free,
                  memory);
}

// Warnings about damaged data are not news here: the outcome is a bitmap or none.
void stayQuiet(j_common_ptr) {}

// Everything the decoding touches lives here, outside the function that calls setjmp, so a jump back from
// libjpeg's error exit finds it in memory as it was last written and its destructors run normally.
struct Decoding {
    jpeg_decompress_struct info{};
    ErrorManager error{};
    jpeg_progress_mgr scanWatch{};
    bool created = false;
    QImage image;
    std::vector<uchar> band;

    ~Decoding() {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

// Writes `count` decoded rows of `Pixel`s, the first being stored row `first`, where they belong upright:
// mirrored and flipped first, then turned a quarter clockwise, as Qt applies the same transformations.
template <typename Pixel>
void place(Decoding& d, int first, int count, QImageIOHandler::Transformations turn) {
    const int width = int(d.info.output_width);
    const int height = int(d.info.output_height);
    const bool mirror = turn.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = turn.testFlag(QImageIOHandler::TransformationFlip);
    const auto* const band = reinterpret_cast<const Pixel*>(d.band.data());
    uchar* const bits = d.image.bits();
    const qsizetype stride = d.image.bytesPerLine();
    std::array<int, bandRows> uprightRow{};
    for (int k = 0; k < count; ++k)
        uprightRow[size_t(k)] = flip ? height - 1 - (first + k) : first + k;

    if (!turn.testFlag(QImageIOHandler::TransformationRotate90)) {
        for (int k = 0; k < count; ++k) {
            const Pixel* source = band + qsizetype(k) * width;
            auto* target = reinterpret_cast<Pixel*>(bits + uprightRow[size_t(k)] * stride);
            if (!mirror) {
                std::memcpy(target, source, size_t(width) * sizeof(Pixel));
                continue;
            }
            for (int x = 0; x < width; ++x)
                target[width - 1 - x] = source[x];
        }
        return;
    }
    // A quarter turn clockwise: stored column x becomes upright row x, stored row y upright column
    // height-1-y.
    for (int x = 0; x < width; ++x) {
        auto* target = reinterpret_cast<Pixel*>(bits + (mirror ? width - 1 - x : x) * stride);
        const Pixel* source = band + x;
        for (int k = 0; k < count; ++k)
            target[height - 1 - uprightRow[size_t(k)]] = source[qsizetype(k) * width];
    }
}

// The only function that sets the jump; it holds no objects of its own that a jump could skip.
bool decode(Decoding& d, const QByteArray& jpeg, QImageIOHandler::Transformations turn, qint64 maxPixelCount,
            JpegDecoder::Output output) {
    if (setjmp(d.error.jump))
        return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    // libjpeg then refuses a whole-picture buffer beyond a real photo's instead of asking for gigabytes;
    // the rest of what it holds is a few rows.
    d.info.mem->max_memory_to_use = long(JpegStructure::maxBufferBytes + rowRoomBytes);
    JpegScanLimit::watch(d.info, d.scanWatch);
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_save_markers(&d.info, JPEG_APP0 + 2, 0xFFFF); // an ICC profile travels in APP2 segments
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK)
        return false;
    const J_COLOR_SPACE stored = d.info.jpeg_color_space;
    if (stored != JCS_YCbCr && stored != JCS_RGB && stored != JCS_GRAYSCALE)
        return false;
    if (d.info.image_width == 0 || d.info.image_height == 0 ||
        qint64(d.info.image_width) * qint64(d.info.image_height) > maxPixelCount)
        return false;
    // A grey photo stays grey, a quarter of the memory, as does a colour one asked for in grey; colour comes
    // out in the byte order of a Format_RGB32 pixel (libjpeg-turbo sets the padding byte to 0xFF).
    const bool grey = stored == JCS_GRAYSCALE || output.grey;
    d.info.scale_num = unsigned(output.eighths);
    d.info.scale_denom = 8;
    d.info.out_color_space = grey                                            ? JCS_GRAYSCALE
                             : QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX
                                                                             : JCS_EXT_XRGB;
    if (!jpeg_start_decompress(&d.info))
        return false;
    const int width = int(d.info.output_width);
    const int height = int(d.info.output_height);
    const bool quarter = turn.testFlag(QImageIOHandler::TransformationRotate90);
    d.image = inHugePages(quarter ? QSize(height, width) : QSize(width, height),
                          grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (d.image.isNull())
        return false; // out of memory

    std::array<JSAMPROW, bandRows> rows{};
    if (turn == QImageIOHandler::TransformationNone) {
        while (int(d.info.output_scanline) < height) {
            rows[0] = d.image.scanLine(int(d.info.output_scanline));
            if (jpeg_read_scanlines(&d.info, rows.data(), 1) != 1)
                return false;
        }
    } else {
        const qsizetype rowBytes = qsizetype(width) * (grey ? 1 : 4);
        d.band.resize(size_t(rowBytes) * bandRows);
        for (int k = 0; k < bandRows; ++k)
            rows[size_t(k)] = d.band.data() + k * rowBytes;
        while (int(d.info.output_scanline) < height) {
            const int first = int(d.info.output_scanline);
            int count = 0;
            while (count < bandRows && int(d.info.output_scanline) < height) {
                const JDIMENSION read =
                    jpeg_read_scanlines(&d.info, rows.data() + count, JDIMENSION(bandRows - count));
                if (read == 0)
                    return false;
                count += int(read);
            }
            grey ? place<uchar>(d, first, count, turn) : place<quint32>(d, first, count, turn);
        }
    }

    JOCTET* profile = nullptr;
    unsigned int profileLength = 0;
    if (jpeg_read_icc_profile(&d.info, &profile, &profileLength)) {
        d.image.setColorSpace(QColorSpace::fromIccProfile(
            QByteArray(reinterpret_cast<const char*>(profile), qsizetype(profileLength))));
        std::free(profile);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}
} // namespace

std::optional<QImage> JpegDecoder::decodeUpright(const QByteArray& jpeg,
                                                 QImageIOHandler::Transformations turn, qint64 maxPixelCount,
                                                 Output output) {
    if (output.eighths < 1 || output.eighths > 8)
        return std::nullopt;
    Decoding d;
    d.info.err = jpeg_std_error(&d.error.base);
    d.error.base.error_exit = leave;
    d.error.base.output_message = stayQuiet;
    if (!decode(d, jpeg, turn, maxPixelCount, output))
        return std::nullopt;
    return std::move(d.image);
}

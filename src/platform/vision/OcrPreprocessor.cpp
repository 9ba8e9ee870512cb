#include "platform/vision/OcrPreprocessor.h"

#include <QSizeF>
#include <leptonica/allheaders.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

void PixDeleter::operator()(Pix* pix) const {
    pixDestroy(&pix);
}

namespace {
// Largest side of the copy on which letters and skew are measured.
constexpr int measuringSide = 2100;

PixPointer greyPix(const QImage& bitmap) {
    if (bitmap.isNull())
        return {};
    const int width = bitmap.width();
    const int height = bitmap.height();
    PixPointer pix(pixCreate(width, height, 8));
    if (!pix)
        return {};
    const int wordsPerLine = pixGetWpl(pix.get());
    l_uint32* data = pixGetData(pix.get());
    if (bitmap.format() == QImage::Format_Grayscale8) {
        for (int y = 0; y < height; ++y) {
            l_uint32* line = data + y * wordsPerLine;
            const uchar* source = bitmap.constScanLine(y);
            for (int x = 0; x < width; ++x)
                SET_DATA_BYTE(line, x, source[x]);
        }
        return pix;
    }
    // See-through parts count as white paper, as the photo would show on screen.
    const bool seeThrough = bitmap.hasAlphaChannel();
    const QImage colour = bitmap.convertToFormat(seeThrough ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        l_uint32* line = data + y * wordsPerLine;
        const auto* source = reinterpret_cast<const QRgb*>(colour.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb rgb = source[x];
            // Luma weights in 256ths, as integers.
            const int luma = (qRed(rgb) * 77 + qGreen(rgb) * 150 + qBlue(rgb) * 29) >> 8;
            SET_DATA_BYTE(line, x,
                          seeThrough ? (luma * qAlpha(rgb) + 255 * (255 - qAlpha(rgb))) / 255 : luma);
        }
    }
    return pix;
}

PixPointer evened(Pix* pix) {
    return PixPointer(pixBackgroundNormSimple(pix, nullptr, nullptr));
}

// Median height and width of the ink shapes that can be letters: not specks, not rules, not whole
// pictures. Both are 0 when too few are seen.
QSizeF medianLetterSize(Pix* binary) {
    Boxa* boxes = pixConnCompBB(binary, 8);
    if (!boxes)
        return {0, 0};
    const int pageHeight = pixGetHeight(binary);
    std::vector<int> heights;
    std::vector<int> widths;
    for (int i = 0; i < boxaGetCount(boxes); ++i) {
        l_int32 x = 0, y = 0, w = 0, h = 0;
        boxaGetBoxGeometry(boxes, i, &x, &y, &w, &h);
        if (h >= 4 && h <= pageHeight / 8 && w <= 8 * h && w * 8 >= h) {
            heights.push_back(h);
            widths.push_back(w);
        }
    }
    boxaDestroy(&boxes);
    // A handful of shapes is noise on an empty page, not text.
    if (heights.size() < 8)
        return {0, 0};
    const auto median = [](std::vector<int>& values) {
        auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return double(*middle);
    };
    return {median(widths), median(heights)};
}

// Turns `working` by the skew of the lines that `binary` shows, when it is measured with confidence;
// returns the angle turned by, in degrees (0 when the page was left as it was).
double straighten(PixPointer& working, Pix* binary) {
    l_float32 angle = 0;
    l_float32 confidence = 0;
    if (!binary || pixFindSkew(binary, &angle, &confidence) != 0 || confidence < 3.0f ||
        std::abs(angle) < 0.1f)
        return 0;
    constexpr float radiansPerDegree = 3.14159265f / 180.0f;
    PixPointer turned{
        pixRotate(working.get(), angle * radiansPerDegree, L_ROTATE_AREA_MAP, L_BRING_IN_WHITE, 0, 0)};
    if (!turned)
        return 0;
    working = std::move(turned);
    return angle;
}

PixPointer scaled(Pix* pix, double factor) {
    if (std::abs(factor - 1.0) < 0.02)
        return PixPointer(pixClone(pix));
    const auto f = float(factor);
    return PixPointer(f < 0.7f ? pixScaleAreaMap(pix, f, f) : pixScaleGrayLI(pix, f, f));
}

int longestSide(Pix* pix) {
    return std::max(pixGetWidth(pix), pixGetHeight(pix));
}

// The scale, in the eighths a source can make cheaply (a JPEG decodes at any of them), of the smallest copy
// whose longest side, `longest` at full size, stays at least `wanted` long.
int eighthsKeeping(int longest, double wanted) {
    return std::clamp(int(std::ceil(8 * wanted / longest)), 1, 8);
}

// The largest of the halvings (1, 1/2, 1/4, 1/8) that brings a side of `longest` pixels within `side`, in
// eighths: the measuring copy is what halving the photo until it fits gives.
int eighthsWithin(int longest, int side) {
    int reduction = 1;
    while (reduction < 8 && longest / reduction > side)
        reduction *= 2;
    return 8 / reduction;
}
} // namespace

OcrPreprocessor::Page OcrPreprocessor::prepare(const PagePixels& pixels) const {
    Page page;
    const QSize size = pixels.size();
    const int longest = std::max(size.width(), size.height());
    if (longest <= 0)
        return page;
    // Letters and skew are measured on a copy halved until it is small enough to measure quickly.
    PixPointer source = greyPix(pixels.scaledAtLeast(eighthsWithin(longest, measuringSide)));
    if (!source)
        return page;
    PixPointer measuring(pixClone(source.get()));
    while (longestSide(measuring.get()) > measuringSide) {
        PixPointer half(pixScaleAreaMap2(measuring.get()));
        if (!half)
            return page;
        measuring = std::move(half);
    }
    const double reduction = double(longest) / longestSide(measuring.get());
    PixPointer measuringEven = evened(measuring.get());
    PixPointer binary(pixThresholdToBinary(measuringEven ? measuringEven.get() : measuring.get(), inkLevel));
    // Only the ink is needed from here on (for the skew); the grey copies go before the working page comes.
    measuringEven.reset();
    measuring.reset();
    const QSizeF letters = (binary ? medianLetterSize(binary.get()) : QSizeF(0, 0)) * reduction;
    const double letterHeight = letters.height();

    // Without measurable letters (an empty page, or nothing but specks) a moderate size keeps the work small.
    double scale = letterHeight > 0 ? m_settings.targetLetterHeight / letterHeight
                                    : double(m_settings.unmeasuredWorkingSide) / longest;
    scale = std::min({scale, m_settings.maxScale, double(m_settings.maxWorkingSide) / longest});
    // The copy measured on serves again when it is large enough (it is the whole bitmap when that is all the
    // source gives); otherwise it goes before a larger one is asked for.
    const double workingLongest = scale * longest;
    if (longestSide(source.get()) < std::ceil(workingLongest)) {
        source.reset();
        source = greyPix(pixels.scaledAtLeast(eighthsKeeping(longest, workingLongest)));
        if (!source)
            return page;
    }
    PixPointer working = scaled(source.get(), workingLongest / longestSide(source.get()));
    source.reset();
    if (!working)
        return page;
    if (m_settings.normalizeBackground) {
        if (PixPointer even = evened(working.get()))
            working = std::move(even);
    }
    if (m_settings.deskew)
        page.skewDegrees = straighten(working, binary.get());
    page.pix = std::move(working);
    page.scale = scale;
    page.letterHeight = letterHeight * scale;
    page.letterWidth = letters.width() * scale;
    return page;
}

void OcrPreprocessor::turn(Page& page, int quarterTurns) const {
    quarterTurns = ((quarterTurns % 4) + 4) % 4;
    if (quarterTurns == 0 || !page.pix)
        return;
    PixPointer turned(pixRotateOrth(page.pix.get(), quarterTurns));
    if (!turned)
        return;
    page.quarterTurns = (page.quarterTurns + quarterTurns) % 4;
    if (quarterTurns % 2 == 1)
        std::swap(page.letterHeight, page.letterWidth);
    if (m_settings.deskew && quarterTurns % 2 == 1) {
        // The skew measured before ran across the lines; it is measured again along them.
        const PixPointer binary(pixThresholdToBinary(turned.get(), inkLevel));
        page.skewDegrees += straighten(turned, binary.get());
    }
    page.pix = std::move(turned);
}

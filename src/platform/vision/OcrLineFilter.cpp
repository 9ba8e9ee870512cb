/*
 * Decides whether a recognised line is noise, from its text and from how much dark ink its box
 * covers on the prepared grey page.
 */
#include "platform/vision/OcrLineFilter.h"

#include "platform/vision/OcrPreprocessor.h"

#include <leptonica/allheaders.h>

#include <algorithm>

bool OcrLineFilter::isNoise(Pix* page, const QRect& box, const QString& text) {
    const bool letterOrDigit =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    return !letterOrDigit || inkShare(page, box) < minInkShare;
}

double OcrLineFilter::inkShare(Pix* page, const QRect& box) {
    // A missing or non-8-bit page yields 0, so isNoise then always judges the line as noise.
    if (!page || pixGetDepth(page) != 8)
        return 0;
    // The box is clipped to the page, so reads never go outside the pixel data.
    const QRect area = box & QRect(0, 0, int(pixGetWidth(page)), int(pixGetHeight(page)));
    if (area.isEmpty())
        return 0;
    const int wordsPerLine = pixGetWpl(page);
    l_uint32* data = pixGetData(page);
    qint64 ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Rows are stored in 32-bit words, and GET_DATA_BYTE picks byte x within the row.
        l_uint32* line = data + qint64(y) * wordsPerLine;
        for (int x = area.left(); x <= area.right(); ++x)
            ink += GET_DATA_BYTE(line, x) < OcrPreprocessor::inkLevel ? 1 : 0;
    }
    // For example, a 100×20 box with 30 dark pixels gives 0.015, below the 0.02 threshold.
    return double(ink) / (double(area.width()) * area.height());
}

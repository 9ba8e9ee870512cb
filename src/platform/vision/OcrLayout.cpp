/*
 * Finds text lines with Tesseract's layout analysis, on a copy that may be shrunk, and maps their
 * boxes back to the page. It then splits the lines into pieces of roughly equal recognition cost,
 * within one block at a time, padded into their gaps. findLines feeds pieces, and pieces keeps the
 * order the lines arrive in.
 */
#include "platform/vision/OcrLayout.h"

#include "platform/vision/OcrPreprocessor.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// Maps a box to a scale and rounds outward so no ink is lost: by factor 2, left 10 and right 19
// become 20 and 39.
QRect enlarged(const QRect& box, double factor) {
    return QRect(QPoint(int(std::floor(box.left() * factor)), int(std::floor(box.top() * factor))),
                 QPoint(int(std::ceil((box.right() + 1) * factor)) - 1,
                        int(std::ceil((box.bottom() + 1) * factor)) - 1));
}

// A line's recognition time follows its length in line heights.
double cost(const QRect& box) {
    // The height is at least 1, so a box of zero height never divides by zero.
    return double(box.width()) / std::max(1, box.height());
}
} // namespace

std::vector<OcrLayout::Line> OcrLayout::findLines(tesseract::TessBaseAPI& layout, Pix* page, double scale) {
    PixPointer small;
    // Below 0.7 the shrink averages areas; nearer full size it interpolates grey levels.
    if (scale < 0.95) {
        const auto f = float(scale);
        small.reset(f < 0.7f ? pixScaleAreaMap(page, f, f) : pixScaleGrayLI(page, f, f));
    }
    // Without a shrunk copy, whether none was asked for or the shrink failed, boxes map back 1:1.
    if (!small)
        scale = 1.0;
    layout.SetImage(small ? small.get() : page);
    std::vector<Line> lines;
    std::unique_ptr<tesseract::PageIterator> it(layout.AnalyseLayout());
    if (it) {
        int block = -1;
        do {
            // Block numbers also count non-text blocks, because the count is taken before they are
            // skipped.
            if (it->IsAtBeginningOf(tesseract::RIL_BLOCK))
                ++block;
            if (!PTIsTextType(it->BlockType()))
                continue;
            int left = 0, top = 0, right = 0, bottom = 0;
            // Tesseract's right and bottom lie one past the box, hence the -1 for QRect's
            // inclusive corners.
            if (it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom))
                lines.push_back(
                    {enlarged(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), 1.0 / scale), block});
        } while (it->Next(tesseract::RIL_TEXTLINE));
    }
    // The iterator goes before Clear() drops the analysis it walks, and `small` outlives both.
    it.reset();
    layout.Clear();
    return lines;
}

std::vector<OcrLayout::Piece> OcrLayout::pieces(const std::vector<Line>& lines, QSize pageSize, int count) {
    std::vector<Piece> result;
    double total = 0;
    for (const Line& line : lines)
        total += cost(line.box);
    // For example, costs 10, 6 and 4 with count 2 give a share of 10. The first piece stops after
    // the line costing 10, and the second takes the lines costing 6 and 4. A count of 0 is treated
    // as 1.
    const double share = total / std::max(1, count);
    const QRect page(QPoint(0, 0), pageSize);
    size_t first = 0;
    while (first < lines.size()) {
        const int block = lines[first].block;
        size_t last = first;
        double taken = cost(lines[first].box);
        // A piece always has at least one line. It ends at a block change or once its cost reaches
        // the share.
        while (last + 1 < lines.size() && lines[last + 1].block == block && taken < share)
            taken += cost(lines[++last].box);
        Piece piece;
        QRect area;
        for (size_t i = first; i <= last; ++i) {
            area |= lines[i].box;
            piece.lines.push_back(lines[i].box);
        }
        const int margin = lines[first].box.height() / 4;
        // The small copy the lines were found on can lose a full stop or a comma at a line's end.
        const int ends = lines[first].box.height() / 2;
        int above = margin;
        int below = margin;
        if (first > 0 && lines[first - 1].block == block)
            above = std::clamp((lines[first].box.top() - lines[first - 1].box.bottom()) / 2, 0, margin);
        if (last + 1 < lines.size() && lines[last + 1].block == block)
            below = std::clamp((lines[last + 1].box.top() - lines[last].box.bottom()) / 2, 0, margin);
        // Padding can reach past the page edge, so the area is clipped to the page.
        piece.area = area.adjusted(-ends, -above, ends, below) & page;
        result.push_back(std::move(piece));
        first = last + 1;
    }
    return result;
}

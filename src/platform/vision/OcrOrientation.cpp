#include "platform/vision/OcrOrientation.h"

#include "platform/vision/OcrLayout.h"
#include "platform/vision/OcrPreprocessor.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <algorithm>

namespace {
// Lines read in each orientation: the longest, as they hold the most letters to be sure of.
constexpr size_t linesRead = 3;
// Mean confidence (0-100) at which the page as it stands reads well enough to be left as it is; turned
// print reads at 45 or less, upright print at 70 and more.
constexpr double readsUpright = 70;
// How far another orientation must read better, and how well at the least, to turn the page.
constexpr double clearMargin = 25;
constexpr double clearlyRead = 60;

} // namespace

double OcrOrientation::meanConfidenceOfLongestLines(tesseract::TessBaseAPI& recognizer, Pix* page,
                                                    std::vector<OcrLayout::Line> lines) {
    const size_t read = std::min(linesRead, lines.size());
    if (read == 0)
        return 0;
    std::partial_sort(lines.begin(), lines.begin() + std::ptrdiff_t(read), lines.end(),
                      [](const auto& a, const auto& b) { return a.box.width() > b.box.width(); });
    recognizer.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    recognizer.SetImage(page);
    double sum = 0;
    for (size_t i = 0; i < read; ++i) {
        const QRect& box = lines[i].box;
        recognizer.SetRectangle(box.left(), box.top(), box.width(), box.height());
        if (recognizer.Recognize(nullptr) == 0)
            sum += recognizer.MeanTextConf();
    }
    recognizer.Clear();
    return sum / double(read);
}

OcrOrientation::Finding OcrOrientation::fromLetters(Pix* page) {
    PixPointer ink(pixThresholdToBinary(page, OcrPreprocessor::inkLevel));
    if (!ink)
        return {};
    l_float32 upright = 0;
    l_float32 sideways = 0;
    if (pixOrientDetect(ink.get(), &upright, &sideways, 0, 0) != 0)
        return {};
    // Leptonica's own margins: a clear count one way, well ahead of the other direction's.
    l_int32 orientation = L_TEXT_ORIENT_UNKNOWN;
    if (makeOrientDecision(upright, sideways, 0, 0, &orientation, 0) != 0)
        return {};
    switch (orientation) {
    case L_TEXT_ORIENT_UP:
        return {0, true};
    case L_TEXT_ORIENT_LEFT: // the tops of the letters face left
        return {1, true};
    case L_TEXT_ORIENT_DOWN:
        return {2, true};
    case L_TEXT_ORIENT_RIGHT:
        return {3, true};
    default:
        return {};
    }
}

int OcrOrientation::quarterTurnsByReading(tesseract::TessBaseAPI& recognizer, Pix* page,
                                          const std::vector<OcrLayout::Line>& uprightLines,
                                          double layoutScale) {
    // Without a line there is nothing to read either way (a blank sheet).
    if (uprightLines.empty())
        return 0;
    const tesseract::PageSegMode mode = recognizer.GetPageSegMode();
    const double asItStands = meanConfidenceOfLongestLines(recognizer, page, uprightLines);
    int best = 0;
    double bestConfidence = asItStands;
    // Most unclear pages stand upright and read well as they are: nothing more is read for them.
    if (asItStands < readsUpright) {
        for (const int quarter : {2, 1, 3}) {
            const PixPointer turned(pixRotateOrth(page, quarter));
            if (!turned)
                continue;
            recognizer.SetPageSegMode(tesseract::PSM_AUTO);
            const double confidence = meanConfidenceOfLongestLines(
                recognizer, turned.get(), OcrLayout::findLines(recognizer, turned.get(), layoutScale));
            if (confidence > bestConfidence) {
                best = quarter;
                bestConfidence = confidence;
            }
        }
    }
    recognizer.SetPageSegMode(mode);
    // An upright page is never turned on a weak signal.
    return best != 0 && bestConfidence >= clearlyRead && bestConfidence - asItStands >= clearMargin ? best
                                                                                                    : 0;
}

int OcrOrientation::quarterTurnsToUpright(tesseract::TessBaseAPI& recognizer, Pix* page, double layoutScale) {
    const Finding letters = fromLetters(page);
    if (letters.sure)
        return letters.quarterTurns;
    const tesseract::PageSegMode mode = recognizer.GetPageSegMode();
    recognizer.SetPageSegMode(tesseract::PSM_AUTO);
    const std::vector<OcrLayout::Line> lines = OcrLayout::findLines(recognizer, page, layoutScale);
    recognizer.SetPageSegMode(mode);
    return quarterTurnsByReading(recognizer, page, lines, layoutScale);
}

#pragma once

#include "platform/vision/OcrLayout.h"

#include <vector>

struct Pix;
namespace tesseract {
class TessBaseAPI;
}

// Finds which way up the text of a prepared page stands. First from the ascenders and descenders of its
// letters (Leptonica's count of them, in the page as it is and turned a quarter): a few milliseconds where
// Tesseract's own orientation model takes a third of a second. A page that count cannot decide (dense
// capitals and digits, or only a couple of short lines) is read a few lines each way round, and the way
// the recogniser reads with clear confidence wins.
class OcrOrientation final {
public:
    struct Finding {
        int quarterTurns = 0; // clockwise quarter turns (0..3) that bring the text upright
        bool sure = false;    // false when the letters were too few or too even to tell
    };

    // From the letters of `page` (8-bit grey, background evened out, letters at the working height).
    static Finding fromLetters(Pix* page);

    // From the recogniser's confidence on the longest lines of `page`, read as it stands and turned.
    // `uprightLines` are the page's lines as found on it as it stands, so they are
    // not looked for again; `layoutScale` is the scale the lines are looked for at when turned. The page
    // is turned only when it reads clearly better so: 0 otherwise. Leaves `recognizer` cleared.
    static int quarterTurnsByReading(tesseract::TessBaseAPI& recognizer, Pix* page,
                                     const std::vector<OcrLayout::Line>& uprightLines, double layoutScale);

    // Mean confidence (0-100) of the recogniser on the longest few of `lines` of `page`, each read as a
    // single line; 0 without lines. Leaves `recognizer` cleared.
    static double meanConfidenceOfLongestLines(tesseract::TessBaseAPI& recognizer, Pix* page,
                                               std::vector<OcrLayout::Line> lines);

    // Both in turn: the letters, and the reading where the letters cannot tell.
    static int quarterTurnsToUpright(tesseract::TessBaseAPI& recognizer, Pix* page, double layoutScale);
};

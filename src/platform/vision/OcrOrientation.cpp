#include "platform/vision/OcrOrientation.h"

#include "platform/vision/OcrPreprocessor.h"

#include <leptonica/allheaders.h>

int OcrOrientation::quarterTurnsToUpright(Pix* page) {
    PixPointer ink(pixThresholdToBinary(page, OcrPreprocessor::inkLevel));
    if (!ink)
        return 0;
    l_float32 upright = 0;
    l_float32 sideways = 0;
    if (pixOrientDetect(ink.get(), &upright, &sideways, 0, 0) != 0)
        return 0;
    // Leptonica's own margins: a clear count one way, well ahead of the other direction's. Anything less
    // is read as it stands, so an upright page is never turned on a weak signal.
    l_int32 orientation = L_TEXT_ORIENT_UNKNOWN;
    if (makeOrientDecision(upright, sideways, 0, 0, &orientation, 0) != 0)
        return 0;
    switch (orientation) {
    case L_TEXT_ORIENT_LEFT: // the tops of the letters face left
        return 1;
    case L_TEXT_ORIENT_DOWN:
        return 2;
    case L_TEXT_ORIENT_RIGHT:
        return 3;
    default:
        return 0;
    }
}

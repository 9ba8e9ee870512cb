#pragma once

struct Pix;

// Finds which way up the text of a prepared page stands, from the ascenders and descenders of its letters
// (Leptonica's count of them, in the page as it is and turned a quarter): a few milliseconds where
// Tesseract's own orientation model takes a third of a second.
class OcrOrientation final {
public:
    // Clockwise quarter turns (0..3) that bring the text of `page` (8-bit grey, background evened out,
    // letters at the working height) upright; 0 when it stands upright or too little text shows to tell.
    static int quarterTurnsToUpright(Pix* page);
};

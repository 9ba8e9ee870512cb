#pragma once

#include "platform/vision/PagePixels.h"

#include <QImage>
#include <memory>

struct Pix;

// Frees a Leptonica image.
struct PixDeleter {
    void operator()(Pix* pix) const;
};
using PixPointer = std::unique_ptr<Pix, PixDeleter>;

// Turns a phone photo into the grey page that recognition reads best, with Leptonica: the size of its
// letters is measured and the page scaled so they come out at a working height, then shadows and tint
// are evened out and the page is turned straight.
class OcrPreprocessor final {
public:
    // Grey level between ink and paper on a page whose background has been evened out (to 200).
    static constexpr int inkLevel = 140;

    struct Settings {
        // Median height, in pixels, that the shapes of the letters are scaled to. Recognition reads each
        // line at a fixed height anyway; past this, more pixels only slow down finding the lines.
        double targetLetterHeight = 20;
        // A page is never enlarged beyond this factor, nor made longer than maxWorkingSide.
        double maxScale = 1.0;
        int maxWorkingSide = 4096;
        // Longest side of the working page when no letters could be measured.
        int unmeasuredWorkingSide = 2048;
        // Flattens shadows, vignetting and paper tint to an even background.
        bool normalizeBackground = true;
        // Measures the page's skew and turns the page straight.
        bool deskew = true;
    };

    // What preparation found out about the page.
    struct Page {
        PixPointer pix;          // 8-bit grey working page; empty only when memory ran out
        double scale = 1.0;      // working page pixels per photo pixel
        double letterHeight = 0; // median letter height on the working page; 0 when no letters were seen
        double letterWidth = 0;  // and width: wider than high when the page lies on its side
        double skewDegrees = 0;  // how far the page was turned to straighten its lines
        int quarterTurns = 0;    // clockwise quarter turns the page was given to stand upright
    };

    explicit OcrPreprocessor(Settings settings) : m_settings(settings) {}

    // Asks `pixels` for no more than it needs: a small copy to measure the letters on, then, unless that
    // one is large enough already, one within an eighth of the working page's scale, scaled from there.
    Page prepare(const PagePixels& pixels) const;
    // Turns a prepared page by `quarterTurns` clockwise quarter turns; a page turned sideways is
    // straightened again, as its lines only now run across.
    void turn(Page& page, int quarterTurns) const;

private:
    Settings m_settings;
};

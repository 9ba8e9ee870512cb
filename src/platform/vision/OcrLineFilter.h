#pragma once

#include <QRect>
#include <QString>

struct Pix;

// Tells a line of print from one that recognition read into paper grain, a soft shadow or specks: print
// leaves ink on the page once its background is evened out, grain and shadows leave none, and a line of
// print holds a letter or a digit. The recogniser's confidence does not tell them apart: it rates a speck
// read as "4" or "|" at 80-95 %, and a short printed line it misreads at 30-50 %.
class OcrLineFilter final {
public:
    // The least share of a line's box that is ink for the line to count as print. Printed lines measure
    // 13 % or more (thin, pale and blurred type included), lines read from grain and shadows 0 %.
    static constexpr double minInkShare = 0.02;

    // Whether the line read as `text` in `box` of the prepared `page` is noise rather than print.
    static bool isNoise(Pix* page, const QRect& box, const QString& text);
    // The share of `box` that is darker than the ink level on `page` (8-bit grey); 0 for an empty box.
    static double inkShare(Pix* page, const QRect& box);
};

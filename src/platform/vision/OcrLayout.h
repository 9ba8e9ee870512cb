#pragma once

#include <QRect>
#include <QSize>
#include <vector>

struct Pix;
namespace tesseract {
class TessBaseAPI;
}

// Finds the text lines of a prepared page once, and cuts them into pieces of work that several
// recognisers can read at the same time without changing the reading order.
class OcrLayout final {
public:
    struct Line {
        QRect box;     // on the working page
        int block = 0; // lines of one text block (a column, a heading, a caption) share this number
    };
    struct Piece {
        QRect area;               // the part of the page one recogniser reads
        std::vector<QRect> lines; // the lines it was made for
    };

    // The page's text lines in reading order; pictures, rules and noise are left out, as Tesseract's own
    // pipeline leaves them out. `scale` (at most 1) shrinks the copy that the lines are looked for on.
    static std::vector<Line> findLines(tesseract::TessBaseAPI& layout, Pix* page, double scale);

    // Consecutive lines of one block make a piece of about 1/`count` of the page's text, so recognisers
    // that finish early take the next piece. A piece's area reaches halfway into the gaps to the lines
    // above and below it, so none of its own lines is cut and little of a neighbour shows, and half a
    // line height past its lines' ends.
    static std::vector<Piece> pieces(const std::vector<Line>& lines, QSize pageSize, int count);
};

#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Photo-like pages of print whose way up is hard to tell from the letters' shapes: notices dense in
// capitals and digits, lists of numbers and dates, addresses, tables, and pages of only two short lines,
// small and phone-sized. Drawn with a real font (DejaVu), then blurred and grained a little like a photo.
struct PrintedPage {
    QString name;
    QString text; // the lines as printed, joined with line breaks
    QImage upright;
};

namespace PrintedPages {
// Every kind of page, upright; the same pages each time.
QList<PrintedPage> all();
// `page` as a hand-held camera would store it turned by `clockwiseQuarters` quarter turns, with no tag.
QImage turned(const QImage& page, int clockwiseQuarters);
} // namespace PrintedPages

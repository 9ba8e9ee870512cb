/*
 * Renders lines of text as printed pages and then degrades each one the way a phone photo of paper
 * looks. all() turns a fixed set of layouts into pages, each paired with the text a recogniser
 * should read from it. Every page gets its own seed, so the grain is the same from run to run.
 */
#include "PrintedPages.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <random>

namespace {
// An empty string in `lines` leaves a blank line on the page but no line in the expected text.
struct Layout {
    QString name;
    QSize size;
    int pixelSize;
    bool bold;
    QStringList lines;
};

// Blur by averaging each pixel with its neighbours, grain and a soft shadow across the page, as a phone
// photo of paper shows them.
QImage photographed(const QImage& print, unsigned seed) {
    const QImage grey = print.convertToFormat(QImage::Format_Grayscale8);
    QImage photo(grey.size(), QImage::Format_RGB32);
    // Seeded, so the same seed always gives the same grain.
    std::mt19937 random(seed);
    std::normal_distribution<double> grain(0.0, 7.0);
    const int width = grey.width();
    const int height = grey.height();
    for (int y = 0; y < height; ++y) {
        auto* target = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            // A 3 x 3 box blur; at the borders the nearest row or column is reused.
            for (int dy = -1; dy <= 1; ++dy) {
                const uchar* row = grey.constScanLine(std::clamp(y + dy, 0, height - 1));
                for (int dx = -1; dx <= 1; ++dx)
                    sum += row[std::clamp(x + dx, 0, width - 1)];
            }
            // 1.0 at the top-left corner, falling towards 0.75 at the bottom-right one: at x =
            // width and y = height it is 1 - 0.25.
            const double shadow = 1.0 - 0.25 * double(x + y) / double(width + height);
            // The average is an integer division before scaling: white at the top left gives 255 *
            // 0.92 + 12, about 246, before the grain.
            const int level = std::clamp(int(sum / 9 * shadow * 0.92 + 12 + grain(random)), 0, 255);
            // Blue is 6 levels lower for a slight warm tint, never below zero.
            target[x] = qRgb(level, level, std::max(0, level - 6));
        }
    }
    return photo;
}

PrintedPage drawn(const Layout& layout, unsigned seed) {
    QImage print(layout.size, QImage::Format_RGB32);
    print.fill(Qt::white);
    QPainter painter(&print);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(layout.pixelSize);
    font.setBold(layout.bold);
    painter.setFont(font);
    painter.setPen(QColor(20, 20, 20));
    const QFontMetrics metrics(font);
    // Lines are set 1.5 line spacings apart.
    const int step = metrics.lineSpacing() * 3 / 2;
    // Centres the block of lines vertically; adding the ascent turns the block's top edge into the
    // first line's baseline.
    const int top = (layout.size.height() - step * int(layout.lines.size())) / 2 + metrics.ascent();
    for (int i = 0; i < layout.lines.size(); ++i)
        painter.drawText(layout.size.width() / 12, top + step * i, layout.lines[i]);
    painter.end();
    // This text still includes blank lines; all() replaces it with the text that leaves them out.
    return {layout.name, layout.lines.join(QLatin1Char('\n')), photographed(print, seed)};
}
} // namespace

QList<PrintedPage> PrintedPages::all() {
    const QList<Layout> layouts = {
        {QStringLiteral("copyright-notice"),
         {1000, 700},
         21,
         false,
         {QStringLiteral("COPYRIGHT (C) 2019-2024 NORWELL MEDIA GMBH."),
          QStringLiteral("ALL RIGHTS RESERVED. ISBN 978-3-16-148410-0"),
          QStringLiteral("NORWELL MEDIA, 1200 MARKET ST. SUITE 450"),
          QStringLiteral("SAN FRANCISCO, CA 94102, USA"),
          QStringLiteral("TEL. +1 415 555 0134, FAX +1 415 555 0135"),
          QStringLiteral("PRINTED IN GERMANY BY DRUCKHAUS MEIER KG,"),
          QStringLiteral("HAUPTSTRASSE 17, 80331 MUNICH. TEL. +49 89 5550 2301"),
          QStringLiteral("FIRST EDITION: MARCH 2019. REV. 04/2024.")}},
        {QStringLiteral("two-short-lines"),
         {900, 420},
         40,
         false,
         {QStringLiteral("ROOM 214"), QStringLiteral("Open 09:30 - 17:45, 2 May 2024")}},
        {QStringLiteral("dates-and-amounts"),
         {1100, 760},
         24,
         false,
         {QStringLiteral("2024-01-15   INV 10042   1,250.00"),
          QStringLiteral("2024-02-03   INV 10057     386.40"),
          QStringLiteral("2024-02-28   INV 10063   2,075.15"),
          QStringLiteral("2024-03-11   INV 10071      94.80"),
          QStringLiteral("2024-04-02   INV 10088   1,430.00"),
          QStringLiteral("2024-05-19   INV 10093     512.25"),
          QStringLiteral("TOTAL                      5,748.60")}},
        {QStringLiteral("capitals-notice"),
         {1200, 520},
         34,
         true,
         {QStringLiteral("NOTICE"), QStringLiteral("NO ENTRY AFTER 22:00"),
          QStringLiteral("EXIT VIA DOOR B 3")}},
        {QStringLiteral("address-list-phone"),
         {3024, 4032},
         88,
         false,
         {QStringLiteral("MR. A. HOLLOWAY"), QStringLiteral("14 STATION ROAD"),
          QStringLiteral("LEEDS LS1 4DY"), QStringLiteral("UNITED KINGDOM"), QStringLiteral(""),
          QStringLiteral("MS. R. OKAFOR"), QStringLiteral("221 ELM AVENUE, APT 3C"),
          QStringLiteral("BOSTON MA 02108"), QStringLiteral("TEL. 617 555 0192")}},
    };
    QList<PrintedPage> pages;
    // Seeds run 7, 8, 9 and so on, one per page in order.
    unsigned seed = 7;
    for (const Layout& layout : layouts) {
        Layout kept = layout;
        kept.lines.removeAll(QString());
        // The page is drawn from the layout with its blank lines, so their gap stays on the
        // picture.
        PrintedPage page = drawn(layout, seed++);
        page.text = kept.lines.join(QLatin1Char('\n'));
        pages.append(page);
    }
    return pages;
}

QImage PrintedPages::turned(const QImage& page, int clockwiseQuarters) {
    // Quarter turns clockwise; a negative count turns counterclockwise.
    return page.transformed(QTransform().rotate(90.0 * clockwiseQuarters));
}

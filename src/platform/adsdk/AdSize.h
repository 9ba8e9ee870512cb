#pragma once

#include "platform/system/InterfaceOrientation.h"

#include <QSizeF>

// The size of a banner ad in points.
struct AdSize {
    QSizeF size;

    // The anchored adaptive banner for a width: as wide as asked, and a height that grows with the width
    // within the limits a banner slot may take (portrait: 15 % of the width, 50 to 90 points; landscape:
    // 8 % of the width, 32 to 90 points).
    static AdSize anchoredAdaptiveBanner(double width, InterfaceOrientation orientation);
};

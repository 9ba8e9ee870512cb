/*
 * Computes the anchored adaptive banner size: a negative width becomes zero, and the height is the
 * rounded share of the width, clamped to the orientation's range.
 */
#include "platform/adsdk/AdSize.h"

#include <algorithm>
#include <cmath>

AdSize AdSize::anchoredAdaptiveBanner(double width, InterfaceOrientation orientation) {
    const bool portrait = orientation == InterfaceOrientation::Portrait;
    const double share = portrait ? 0.15 : 0.08;
    const double lowest = portrait ? 50.0 : 32.0;
    const double highest = 90.0;
    const double usableWidth = std::max(0.0, width);
    // For example, portrait at width 400 gives round(60) = 60, while width 200 gives 30, which is
    // raised to 50.
    const double height = std::clamp(std::round(usableWidth * share), lowest, highest);
    return AdSize{QSizeF(usableWidth, height)};
}

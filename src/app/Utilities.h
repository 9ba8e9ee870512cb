#pragma once

#include <QColor>
#include <QFlags>
#include <QString>

class QQuickItem;

// Small stateless helpers the screens share: the date texts that name and date saved scans, and the
// light appearance.
class Utilities final {
public:
    Utilities() = delete;

    // The current moment in the device's zone and the user's locale, formatted with a Unicode date pattern.
    static QString currentDateString(const QString& pattern);
    // "yyyy-MM-dd HH:mm:ss a": the 24-hour hour stands before the day period ("14:03:22 PM").
    static QString currentDateTimeString();
    static QString currentShortDateString();
    static void forceLightAppearance();
};

enum class RectCorner { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };
Q_DECLARE_FLAGS(RectCorners, RectCorner)
Q_DECLARE_OPERATORS_FOR_FLAGS(RectCorners)

// Masks the view to a rectangle over its current bounds whose given corners are rounded; callers apply it
// again after each layout pass.
void roundCorners(QQuickItem* view, RectCorners corners, double radius);

// A colour from "#RRGGBB" text (the "#" optional, white space around it ignored); grey for any other length.
QColor hexStringToUIColor(const QString& hex);

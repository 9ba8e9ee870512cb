/*
 * Tests the app's helpers: hex colour parsing, the date texts, corner masking of a
 * MaskedRectangle, and forcing every window to the light style. PinnedMoment sets the ICU default
 * locale and time zone and the clock for one scope and restores them in its destructor. Because of
 * that, the cases in a loop each start from their own locale, zone and moment.
 */
#include "TestSupport.h"

#include "app/Utilities.h"
#include "platform/core/Clock.h"
#include "platform/ui/MaskedRectangle.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/Window.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace {

// Pins the ICU locale and time zone the date texts read, and the clock, for one test.
class PinnedMoment {
public:
    // Saves the current ICU default locale before replacing it, so the destructor can put it back.
    PinnedMoment(const char* locale, const char* zone, const QDateTime& moment) {
        UErrorCode status = U_ZERO_ERROR;
        m_locale = icu::Locale::getDefault();
        icu::Locale::setDefault(icu::Locale(locale), status);
        // createDefault returns a copy owned by m_zone; adoptDefault hands ownership of the new
        // zone to ICU.
        m_zone.reset(icu::TimeZone::createDefault());
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(zone));
        Clock::setNow(moment);
    }
    ~PinnedMoment() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(m_locale, status);
        // setDefault copies the saved zone, so m_zone stays owned here and is freed with the
        // object.
        icu::TimeZone::setDefault(*m_zone);
        Clock::reset();
    }

private:
    icu::Locale m_locale;
    std::unique_ptr<icu::TimeZone> m_zone;
};

// Every moment falls on 1 May 2024 in UTC; only the time of day varies.
QDateTime utc(int hour, int minute, int second) {
    return QDateTime(QDate(2024, 5, 1), QTime(hour, minute, second), Qt::UTC);
}

} // namespace

TEST(Utilities, HexColoursFollowTheTable) {
    struct Case {
        QString text;
        int red, green, blue;
    };
    // Expected channels for each input as the helper produces them: surrounding whitespace and a
    // missing '#' are accepted, while '#FFF' and '##FFFFFF' both come out mid grey and '#GGGGGG'
    // comes out black.
    const QList<Case> cases = {
        {"#000000", 0, 0, 0},    {" #ff8000\n", 255, 128, 0}, {"ff8000", 255, 128, 0},
        {"#FFF", 128, 128, 128}, {"##FFFFFF", 128, 128, 128}, {"#GGGGGG", 0, 0, 0},
        {"#12 345", 0, 0, 18},   {"#0X1A2B", 0, 26, 43},
    };
    for (const Case& c : cases) {
        const QColor colour = hexStringToUIColor(c.text);
        EXPECT_EQ(colour.red(), c.red) << c.text.toStdString();
        EXPECT_EQ(colour.green(), c.green) << c.text.toStdString();
        EXPECT_EQ(colour.blue(), c.blue) << c.text.toStdString();
        // Alpha is full whatever the text.
        EXPECT_EQ(colour.alphaF(), 1.0);
    }
    // The 8-bit green value maps to its fraction of 255, so 128 becomes about 0.502.
    EXPECT_NEAR(hexStringToUIColor("#ff8000").greenF(), 128.0 / 255.0, 1e-6);
}

TEST(Utilities, DateTextsUseTheUsersLocaleAndZoneWithThe24HourFieldBeforeTheDayPeriod) {
    struct Case {
        const char* locale;
        const char* zone;
        QDateTime moment;
        QString longForm, shortForm;
    };
    // The long form is year-month-day with the 24-hour hour followed by the locale's day-period
    // text, and the short form is day/month/year, both in the pinned zone. For example, 20:00:05
    // UTC is 05:00:05 on 2 May in Tokyo (UTC+9), and 12:03:22 UTC is 14:03:22 in Berlin under
    // summer time (UTC+2).
    const QList<Case> cases = {
        {"en_US", "UTC", utc(14, 3, 22), "2024-05-01 14:03:22 PM", "01/05/2024"},
        {"en_US", "UTC", utc(9, 3, 22), "2024-05-01 09:03:22 AM", "01/05/2024"},
        {"en_GB", "Asia/Tokyo", utc(20, 0, 5), "2024-05-02 05:00:05 am", "02/05/2024"},
        {"de_DE", "Europe/Berlin", utc(12, 3, 22), "2024-05-01 14:03:22 PM", "01/05/2024"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop body, so each case restores the previous defaults before the
        // next case sets its own.
        PinnedMoment pinned(c.locale, c.zone, c.moment);
        EXPECT_EQ(Utilities::currentDateTimeString(), c.longForm) << c.locale;
        EXPECT_EQ(Utilities::currentShortDateString(), c.shortForm) << c.locale;
    }
}

TEST(Utilities, TwoReadingsAcrossASecondBoundaryDiffer) {
    // Half a second on each side of the boundary: the clock keeps ticking while a busy machine runs the test.
    PinnedMoment pinned("en_US", "UTC", utc(14, 3, 22).addMSecs(500));
    // Starts at 14:03:22.500; after 500 ms the reading is 14:03:23.000, so only the seconds field
    // moves, by one.
    const QString before = Utilities::currentDateTimeString();
    Clock::advance(std::chrono::milliseconds(500));
    EXPECT_EQ(before, "2024-05-01 14:03:22 PM");
    EXPECT_EQ(Utilities::currentDateTimeString(), "2024-05-01 14:03:23 PM");
}

TEST(Utilities, RoundCornersMasksTheGivenCornersOverTheCurrentBounds) {
    MaskedRectangle panel;
    panel.setSize({390, 212});
    roundCorners(&panel, RectCorner::TopLeft | RectCorner::TopRight, 15.0);
    // The corner flags combine as bits, and TopLeft | TopRight reads back as 3.
    EXPECT_EQ(panel.property("maskCorners").toInt(), 3);
    EXPECT_EQ(panel.property("maskRadius").toDouble(), 15.0);
    // The mask size is the item's size at the time of the call, here 390 by 212.
    EXPECT_EQ(panel.property("maskSize").toSizeF(), QSizeF(390, 212));
}

// Every window turns light, whatever it was set to, and its controls take the light theme's colours.
TEST(Utilities, ForceLightAppearanceTurnsEveryWindowLight) {
    // With no window in existence, the call must simply return.
    Utilities::forceLightAppearance(); // no window yet: nothing to do, nothing breaks
    Window first;
    Window second;
    QQmlComponent component(&UiContext::shared().qmlEngine());
    component.setData("import QtQuick.Controls.Material\nLabel { text: 'Aa' }", QUrl());
    std::unique_ptr<QObject> label(component.create());
    ASSERT_TRUE(label) << qPrintable(component.errorString());
    // The label sits in the second window only, so its colour shows which theme that window
    // applies.
    qobject_cast<QQuickItem*>(label.get())->setParentItem(second.contentLayer());
    for (Window* window : {&first, &second})
        window->setOverrideUserInterfaceStyle(Window::InterfaceStyle::Dark);
    // Read after both windows are forced dark, as the baseline the light reading is compared with.
    const QColor darkThemeText = label->property("color").value<QColor>();

    Utilities::forceLightAppearance();
    EXPECT_EQ(first.overrideUserInterfaceStyle(), Window::InterfaceStyle::Light);
    EXPECT_EQ(second.overrideUserInterfaceStyle(), Window::InterfaceStyle::Light);
    const QColor lightThemeText = label->property("color").value<QColor>();
    // Lightness bounds are used rather than exact colours, so the check does not depend on the
    // theme's precise palette.
    EXPECT_GT(darkThemeText.lightnessF(), 0.7) << "light text on the dark theme";
    EXPECT_LT(lightThemeText.lightnessF(), 0.3) << "dark text on the light theme";
}

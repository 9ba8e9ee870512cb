/*
 * Formats the current moment with ICU in the default locale and zone, forces the light style on
 * the open windows, sets corner-mask properties on a Quick item, and turns six-digit hex text into
 * a colour. Both date helpers go through currentDateString, which returns an empty string when the
 * pattern cannot build a formatter.
 */
#include "app/Utilities.h"

#include "platform/core/Clock.h"
#include "platform/runtime/Application.h"
#include "platform/ui/ItemProperty.h"
#include "platform/ui/Window.h"

#include <QQuickItem>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

QString Utilities::currentDateString(const QString& pattern) {
    UErrorCode status = U_ZERO_ERROR;
    // QString's UTF-16 buffer goes to ICU directly with its length; QChar and UChar are both
    // 16-bit units.
    const icu::UnicodeString icuPattern(reinterpret_cast<const UChar*>(pattern.utf16()),
                                        int32_t(pattern.size()));
    icu::SimpleDateFormat formatter(icuPattern, icu::Locale::getDefault(), status);
    // A pattern ICU rejects leaves status failed, and an empty string is returned.
    if (U_FAILURE(status))
        return {};
    // adoptTimeZone takes ownership of the zone createDefault returns.
    formatter.adoptTimeZone(icu::TimeZone::createDefault());
    icu::UnicodeString text;
    // UDate is milliseconds since the epoch held as a double.
    formatter.format(UDate(Clock::now().toMSecsSinceEpoch()), text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString Utilities::currentDateTimeString() {
    return currentDateString(QStringLiteral("yyyy-MM-dd HH:mm:ss a"));
}

QString Utilities::currentShortDateString() {
    return currentDateString(QStringLiteral("dd/MM/yyyy"));
}

void Utilities::forceLightAppearance() {
    // Only windows that exist at this call get the override.
    for (Window* window : Application::shared().windows())
        window->setOverrideUserInterfaceStyle(Window::InterfaceStyle::Light);
}

void roundCorners(QQuickItem* view, RectCorners corners, double radius) {
    if (!view)
        return;
    // The mask is fixed to the bounds of this moment, as a layer mask would be.
    setItemProperty(view, "maskCorners", int(corners));
    setItemProperty(view, "maskRadius", radius);
    setItemProperty(view, "maskSize", QSizeF(view->width(), view->height()));
}

QColor hexStringToUIColor(const QString& hex) {
    // Upper-casing lets lowercase digits match the 'A' to 'F' branch.
    QString text = hex.trimmed().toUpper();
    if (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    // "#FFF" leaves three characters, which gives mid grey.
    if (text.size() != 6)
        return QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f);
    // Reads the longest leading run of hex digits (an optional 0X prefix allowed), 0 when there is none.
    quint32 value = 0;
    qsizetype i = text.startsWith(QLatin1String("0X")) ? 2 : 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9')
            value = value * 16 + quint32(c - u'0');
        else if (c >= u'A' && c <= u'F')
            value = value * 16 + quint32(c - u'A' + 10);
        else
            break;
    }
    // "#1A2B3C" parses to 0x1A2B3C, giving 26/255, 43/255 and 60/255. "12ZZZZ" stops at 'Z' with
    // value 0x12, which gives red 0, green 0 and blue 18/255.
    return QColor::fromRgbF(float((value >> 16) & 0xFF) / 255.0f, float((value >> 8) & 0xFF) / 255.0f,
                            float(value & 0xFF) / 255.0f, 1.0f);
}

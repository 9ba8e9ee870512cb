/*
 * Holds the app's colours and measures as static values and exposes them to QML as a singleton
 * whose properties are all CONSTANT, so bindings read each value once and never get change
 * signals. C++ drawing reads the same statics directly, without an instance, as Window does with
 * Theme::surface. Every value is written out as its own literal and none is computed from another,
 * so changing one never moves the rest.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The look in one place: the colours, the type scale, the spacings, the touch target and the corner radii
// that every scene reads (as the QML singleton `Theme`) and the screen kit's own drawing uses.
class Theme final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Brand
    Q_PROPERTY(QColor brand MEMBER brand CONSTANT)
    Q_PROPERTY(QColor brandPressed MEMBER brandPressed CONSTANT)
    Q_PROPERTY(QColor brandRoundPressed MEMBER brandRoundPressed CONSTANT)
    Q_PROPERTY(QColor brandDisabled MEMBER brandDisabled CONSTANT)
    Q_PROPERTY(QColor brandShadow MEMBER brandShadow CONSTANT)
    Q_PROPERTY(QColor brandTint MEMBER brandTint CONSTANT)
    Q_PROPERTY(QColor brandTintPressed MEMBER brandTintPressed CONSTANT)
    Q_PROPERTY(QColor splashTop MEMBER splashTop CONSTANT)
    Q_PROPERTY(QColor splashBottom MEMBER splashBottom CONSTANT)
    Q_PROPERTY(QColor splashHalo MEMBER splashHalo CONSTANT)
    Q_PROPERTY(QColor splashHaloBorder MEMBER splashHaloBorder CONSTANT)
    Q_PROPERTY(QColor splashSubtitle MEMBER splashSubtitle CONSTANT)
    // Surfaces
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor groupedBackground MEMBER groupedBackground CONSTANT)
    Q_PROPERTY(QColor dialogSurface MEMBER dialogSurface CONSTANT)
    Q_PROPERTY(QColor thumbnailBackground MEMBER thumbnailBackground CONSTANT)
    Q_PROPERTY(QColor tileBackground MEMBER tileBackground CONSTANT)
    Q_PROPERTY(QColor photoBackdrop MEMBER photoBackdrop CONSTANT)
    // Text and icons
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor inkSecondary MEMBER inkSecondary CONSTANT)
    Q_PROPERTY(QColor inkTertiary MEMBER inkTertiary CONSTANT)
    Q_PROPERTY(QColor inkQuiet MEMBER inkQuiet CONSTANT)
    Q_PROPERTY(QColor inkAction MEMBER inkAction CONSTANT)
    Q_PROPERTY(QColor inkMessage MEMBER inkMessage CONSTANT)
    Q_PROPERTY(QColor inkGrouped MEMBER inkGrouped CONSTANT)
    Q_PROPERTY(QColor inkDisabled MEMBER inkDisabled CONSTANT)
    Q_PROPERTY(QColor inkChevron MEMBER inkChevron CONSTANT)
    Q_PROPERTY(QColor inkInverse MEMBER inkInverse CONSTANT)
    // Lines
    Q_PROPERTY(QColor separator MEMBER separator CONSTANT)
    Q_PROPERTY(QColor dialogSeparator MEMBER dialogSeparator CONSTANT)
    Q_PROPERTY(QColor rowSeparator MEMBER rowSeparator CONSTANT)
    Q_PROPERTY(QColor popoverBorder MEMBER popoverBorder CONSTANT)
    Q_PROPERTY(QColor grabber MEMBER grabber CONSTANT)
    // Dimming
    Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
    Q_PROPERTY(QColor scrimLight MEMBER scrimLight CONSTANT)
    Q_PROPERTY(QColor scrimPanel MEMBER scrimPanel CONSTANT)
    Q_PROPERTY(QColor scrimPhoto MEMBER scrimPhoto CONSTANT)
    Q_PROPERTY(QColor pressedOverlay MEMBER pressedOverlay CONSTANT)
    // States
    Q_PROPERTY(QColor destructive MEMBER destructive CONSTANT)
    Q_PROPERTY(QColor destructivePressed MEMBER destructivePressed CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor switchOn MEMBER switchOn CONSTANT)
    Q_PROPERTY(QColor switchOff MEMBER switchOff CONSTANT)
    Q_PROPERTY(QColor switchKnobBorder MEMBER switchKnobBorder CONSTANT)
    Q_PROPERTY(QColor toastBackground MEMBER toastBackground CONSTANT)
    // Test ads
    Q_PROPERTY(QColor adBackground MEMBER adBackground CONSTANT)
    Q_PROPERTY(QColor adFootnote MEMBER adFootnote CONSTANT)
    Q_PROPERTY(QColor adCloseBackground MEMBER adCloseBackground CONSTANT)
    Q_PROPERTY(QColor adMark MEMBER adMark CONSTANT)
    Q_PROPERTY(QColor adMarkInk MEMBER adMarkInk CONSTANT)

    // The type scale, in pixels
    Q_PROPERTY(int fontTiny MEMBER fontTiny CONSTANT)
    Q_PROPERTY(int fontCaption MEMBER fontCaption CONSTANT)
    Q_PROPERTY(int fontFootnote MEMBER fontFootnote CONSTANT)
    Q_PROPERTY(int fontSmall MEMBER fontSmall CONSTANT)
    Q_PROPERTY(int fontCallout MEMBER fontCallout CONSTANT)
    Q_PROPERTY(int fontBody MEMBER fontBody CONSTANT)
    Q_PROPERTY(int fontLarge MEMBER fontLarge CONSTANT)
    Q_PROPERTY(int fontSubtitle MEMBER fontSubtitle CONSTANT)
    Q_PROPERTY(int fontTitle MEMBER fontTitle CONSTANT)
    Q_PROPERTY(int fontTitleLarge MEMBER fontTitleLarge CONSTANT)
    Q_PROPERTY(int fontHeading MEMBER fontHeading CONSTANT)
    Q_PROPERTY(int fontDisplay MEMBER fontDisplay CONSTANT)
    Q_PROPERTY(int fontSymbol MEMBER fontSymbol CONSTANT)
    Q_PROPERTY(int fontSplash MEMBER fontSplash CONSTANT)

    // Spacings
    Q_PROPERTY(int spacingTiny MEMBER spacingTiny CONSTANT)
    Q_PROPERTY(int spacingSmall MEMBER spacingSmall CONSTANT)
    Q_PROPERTY(int spacingMedium MEMBER spacingMedium CONSTANT)
    Q_PROPERTY(int spacingLarge MEMBER spacingLarge CONSTANT)
    Q_PROPERTY(int spacingXLarge MEMBER spacingXLarge CONSTANT)
    Q_PROPERTY(int spacingXXLarge MEMBER spacingXXLarge CONSTANT)

    // Sizes and corner radii
    Q_PROPERTY(int touchTarget MEMBER touchTarget CONSTANT)
    Q_PROPERTY(int minimumTouchTarget MEMBER minimumTouchTarget CONSTANT)
    Q_PROPERTY(int barHeight MEMBER barHeight CONSTANT)
    Q_PROPERTY(int radiusSmall MEMBER radiusSmall CONSTANT)
    Q_PROPERTY(int radiusDialog MEMBER radiusDialog CONSTANT)
    Q_PROPERTY(int radiusCard MEMBER radiusCard CONSTANT)

public:
    // A parameterless QObject constructor lets the QML engine create the singleton itself; the
    // instance holds no state of its own, since every value is static.
    explicit Theme(QObject* parent = nullptr) : QObject(parent) {}

    // Brand: the accent of controls, links and icons, and its shades.
    static inline const QColor brand = QColor::fromRgb(0x3D5AFE);
    // Each pressed, disabled and tinted shade is its own literal rather than a darker or lighter
    // form of brand, so retuning brand means retuning these by hand.
    static inline const QColor brandPressed = QColor::fromRgb(0x2F47D6);
    // A separate constant from brandPressed, so the round add button's pressed look can change
    // without touching other controls.
    static inline const QColor brandRoundPressed = QColor::fromRgb(0x2F47D1); // the round add button
    static inline const QColor brandDisabled = QColor::fromRgb(0x9AA8F8);
    // QColor::fromRgba reads 0xAARRGGBB with the top byte as opacity, while QColor::fromRgb
    // ignores that byte and gives a fully opaque colour; every translucent entry here therefore
    // uses fromRgba with eight hex digits.
    static inline const QColor brandShadow = QColor::fromRgba(0x333D5AFE);
    static inline const QColor brandTint = QColor::fromRgb(0xEEF1FF);
    static inline const QColor brandTintPressed = QColor::fromRgb(0xDDE3FF);
    static inline const QColor splashTop = QColor::fromRgb(0x4A66FF);
    static inline const QColor splashBottom = QColor::fromRgb(0x2A3CC4);
    // The halo and its border take their opacity from the top byte, so how they look depends on
    // the splash colours drawn beneath them.
    static inline const QColor splashHalo = QColor::fromRgba(0x26FFFFFF);
    static inline const QColor splashHaloBorder = QColor::fromRgba(0x40FFFFFF);
    static inline const QColor splashSubtitle = QColor::fromRgb(0xDCE2FF);

    // Surfaces: bars, cards and sheets; the page behind them; dialogs; placeholders.
    static inline const QColor surface = QColor::fromRgb(0xFFFFFF);
    static inline const QColor background = QColor::fromRgb(0xF5F6FA);
    static inline const QColor groupedBackground = QColor::fromRgb(0xF2F2F7);
    static inline const QColor dialogSurface = QColor::fromRgb(0xF9F9FB);
    static inline const QColor thumbnailBackground = QColor::fromRgb(0xEEF0F6);
    static inline const QColor tileBackground = QColor::fromRgb(0xE4E6EE);
    static inline const QColor photoBackdrop = QColor::fromRgb(0x000000);

    // Text and icons, strongest first; `inkInverse` is for text on the brand colour and on dark pages.
    static inline const QColor ink = QColor::fromRgb(0x1C1B1F);
    static inline const QColor inkSecondary = QColor::fromRgb(0x5B5F71);
    static inline const QColor inkTertiary = QColor::fromRgb(0x6B6F80);
    // The order of this list means nothing to the code; each ink is looked up by name.
    static inline const QColor inkQuiet = QColor::fromRgb(0x5F6272);
    static inline const QColor inkAction = QColor::fromRgb(0x3C3F4E);
    static inline const QColor inkMessage = QColor::fromRgb(0x3C3C43);
    static inline const QColor inkGrouped = QColor::fromRgb(0x6D6D72);
    static inline const QColor inkDisabled = QColor::fromRgb(0xA0A4B8);
    static inline const QColor inkChevron = QColor::fromRgb(0xA4A8B8);
    // Used both over the brand colour and over dark pages, so a change here must read well on
    // both.
    static inline const QColor inkInverse = QColor::fromRgb(0xFFFFFF);

    // Hairlines and borders.
    static inline const QColor separator = QColor::fromRgb(0xE4E6EE);
    static inline const QColor dialogSeparator = QColor::fromRgb(0xDADADF);
    static inline const QColor rowSeparator = QColor::fromRgb(0xE8E9F0);
    static inline const QColor popoverBorder = QColor::fromRgb(0xD9DCE6);
    static inline const QColor grabber = QColor::fromRgb(0xD0D3DE);

    // Dimming behind dialogs and sheets, over a popover's screen, under the capture panel, over photos.
    static inline const QColor scrim = QColor::fromRgba(0x66000000);
    static inline const QColor scrimLight = QColor::fromRgba(0x14000000);
    static inline const QColor scrimPanel = QColor::fromRgba(0x52000000);
    static inline const QColor scrimPhoto = QColor::fromRgba(0x99000000);
    // Written out in full rather than built from ink plus an opacity, so editing ink leaves the
    // pressed overlay unchanged.
    static inline const QColor pressedOverlay = QColor::fromRgba(0x331C1B1F);

    // States and messages.
    static inline const QColor destructive = QColor::fromRgb(0xFF3B30);
    static inline const QColor destructivePressed = QColor::fromRgb(0xD32F2F);
    static inline const QColor error = QColor::fromRgb(0xB3261E);
    static inline const QColor switchOn = QColor::fromRgb(0x34C759);
    static inline const QColor switchOff = QColor::fromRgb(0xE3E3E8);
    static inline const QColor switchKnobBorder = QColor::fromRgb(0xD1D1D6);
    // The toast's background uses fromRgba, so like the scrims its opacity comes from the top
    // byte.
    static inline const QColor toastBackground = QColor::fromRgba(0xE6202124);

    // The advertising SDK's test ads: a dark page and the yellow "Test Ad" mark.
    static inline const QColor adBackground = QColor::fromRgb(0x15171F);
    static inline const QColor adFootnote = QColor::fromRgb(0xB0B3C6);
    static inline const QColor adCloseBackground = QColor::fromRgba(0x33FFFFFF);
    static inline const QColor adMark = QColor::fromRgb(0xFFD54F);
    static inline const QColor adMarkInk = QColor::fromRgb(0x3E2723);

    // The type scale: pixel sizes from the test-ad mark up to the splash's name.
    static constexpr int fontTiny = 10;
    static constexpr int fontCaption = 12;
    static constexpr int fontFootnote = 13;
    static constexpr int fontSmall = 14;
    static constexpr int fontCallout = 15;
    static constexpr int fontBody = 16;
    static constexpr int fontLarge = 17; // rows, buttons, dialog titles
    static constexpr int fontSubtitle = 18;
    static constexpr int fontTitle = 20;
    static constexpr int fontTitleLarge = 22;
    static constexpr int fontHeading = 24; // a screen's name in its title bar
    static constexpr int fontDisplay = 26;
    static constexpr int fontSymbol = 30;
    // The values rise in order from fontTiny at 10 to fontSplash at 38, but nothing in the code
    // checks that order.
    static constexpr int fontSplash = 38;

    // Spacings between and around things.
    static constexpr int spacingTiny = 4;
    static constexpr int spacingSmall = 8;
    static constexpr int spacingMedium = 12;
    static constexpr int spacingLarge = 16;
    static constexpr int spacingXLarge = 20;
    static constexpr int spacingXXLarge = 24;

    // A control's side: generous, and never under the 44 px a finger needs.
    static constexpr int touchTarget = 48;
    static constexpr int minimumTouchTarget = 44;
    // Stops the build if touchTarget is ever lowered below the floor: setting it to 40, for
    // example, fails here because 40 is less than 44.
    static_assert(touchTarget >= minimumTouchTarget);
    // Stands alone rather than being derived from touchTarget or the spacings, so changing those
    // leaves bars at 64.
    static constexpr int barHeight = 64;
    // Corner radii: badges, dialog cards, content cards and tiles.
    static constexpr int radiusSmall = 4;
    static constexpr int radiusDialog = 14;
    // radiusCard and radiusDialog are separate literals, so content cards and dialog cards can be
    // rounded differently.
    static constexpr int radiusCard = 16;
};

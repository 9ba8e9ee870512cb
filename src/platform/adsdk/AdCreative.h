#pragma once

#include <QString>
#include <QUrl>

// The kinds of ad the SDK serves.
enum class AdFormat { Banner, Interstitial, AppOpen };

// What an ad shows: its picture (SVG or PNG), its title, and the ad unit it was served for.
struct AdCreative {
    QUrl image;
    QString title;
    AdFormat format = AdFormat::Banner;
    QString adUnitID;
};

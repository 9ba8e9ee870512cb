#pragma once

#include <QStringList>
#include <QVariantMap>

// What one ad load asks for beyond the ad unit. A plain request carries no keywords and no extras.
struct AdRequest {
    QStringList keywords;
    QVariantMap extras;

    bool isPlain() const { return keywords.isEmpty() && extras.isEmpty(); }
};

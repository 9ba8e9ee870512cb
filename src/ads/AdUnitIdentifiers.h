/*
 * Fixed ad unit strings for the interstitial, adaptive banner and app-open loaders, shared as
 * inline constants across files.
 */
#pragma once

#include <QString>

// The app's three ad units.
namespace AdUnitIdentifier {
inline const QString interstitial = QStringLiteral("ca-app-pub-3094617250938471/7358914026");
inline const QString adaptiveBanner = QStringLiteral("ca-app-pub-3094617250938471/2913846057");
inline const QString appOpen = QStringLiteral("ca-app-pub-3094617250938471/8537102694");
} // namespace AdUnitIdentifier

/*
 * Turns an advertising error code into an Error that carries the code together with a readable
 * message for it.
 */
#include "platform/adsdk/AdError.h"

namespace {
QString describe(AdError code) {
    switch (code) {
    case AdError::NoFill:
        return QStringLiteral("Request Error: No ad to show.");
    case AdError::NetworkError:
        return QStringLiteral("Network Error: The Internet connection appears to be offline.");
    case AdError::InvalidRequest:
        return QStringLiteral("Invalid Request: The ad unit identifier is empty.");
    case AdError::AdAlreadyOnScreen:
        return QStringLiteral("Presentation Error: Another full-screen ad is already on screen.");
    case AdError::NoRootScreen:
        return QStringLiteral("Presentation Error: The root screen cannot present the ad.");
    }
    // Reached only for a value outside the enum's named cases, such as a cast integer, which then
    // gets an empty message.
    return {};
}
} // namespace

Error adError(AdError code) {
    return Error(code, describe(code));
}

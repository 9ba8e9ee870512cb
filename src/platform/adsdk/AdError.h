#pragma once

#include "platform/core/Error.h"

// The errors the advertising SDK reports.
enum class AdError {
    NoFill = 1,
    NetworkError = 2,
    InvalidRequest = 3,
    AdAlreadyOnScreen = 4,
    NoRootScreen = 5
};

inline QString errorDomain(AdError) {
    return QStringLiteral("com.glyphora.ads");
}

// The failure with the SDK's description of it.
Error adError(AdError code);

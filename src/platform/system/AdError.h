/*
 * Declares the advertising SDK's error codes and their domain; the class cannot be instantiated
 * and only builds errors through make.
 */
#pragma once

#include "platform/core/Error.h"

// The errors the advertising SDK reports.
class AdError final {
public:
    enum Code { NoFill = 1, NetworkError = 2, InvalidRequest = 3, AdAlreadyOnScreen = 4, NoRootScreen = 5 };

    AdError() = delete;

    static inline const QString domain = QStringLiteral("com.glyphora.ads");

    static Error make(Code code);
};

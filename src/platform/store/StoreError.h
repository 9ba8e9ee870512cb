#pragma once

#include "platform/core/Error.h"

// The object store's failures, numbered as the platform numbers them in its own domain. A statement that
// SQLite refused to prepare carries SQLite's result code instead.
enum class StoreError {
    ReadFailed = 256,
    Unreadable = 259,
    MissingValue = 1570,
    ModelUnreadable = 134000,
    SaveFailed = 134030,
    Unusable = 134060,
    IncompatibleModel = 134100,
};

inline QString errorDomain(StoreError) {
    return platformErrorDomain();
}

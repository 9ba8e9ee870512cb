#pragma once

#include "platform/core/Error.h"

// The file system's failures, numbered as the platform numbers them in its own domain.
enum class FileError {
    NoSuchFile = 4,
    ReadFailed = 256,
    ReadNoPermission = 257,
    ReadNoSuchFile = 260,
    WriteFailed = 512,
    WriteNoPermission = 513,
    WriteFileExists = 516,
};

inline QString errorDomain(FileError) {
    return platformErrorDomain();
}

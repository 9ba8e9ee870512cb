#pragma once

#include <QString>

// The device the app runs on: the name its user gave it and the operating system's version.
class Device final {
public:
    Device() = delete;

    // The machine's host name.
    static QString name();
    // The operating system's version as os-release gives it ("12" on Debian 12).
    static QString systemVersion();
};

#pragma once

#include <QSettings>
#include <memory>

// The platform layer's own settings (privacy decisions, review prompt history), kept apart from the
// application's user defaults so that the app can neither read nor reset them through its own keys.
class PlatformSettings final {
public:
    PlatformSettings() = delete;

    // Opened per call so that a moved application root (tests) is always honoured.
    static std::unique_ptr<QSettings> open();
};

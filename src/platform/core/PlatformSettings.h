#pragma once

#include "platform/core/OwnSettingsFile.h"

#include <QSettings>
#include <memory>

// The platform layer's own settings, kept apart from the application's user defaults so that the app can
// neither read nor reset them through its own keys: what a person sets for the platform (the test ads) in
// platform.ini, and what the platform records itself (privacy decisions, review prompt history) in a file
// of its own, so that recording never rewrites the person's file.
class PlatformSettings final {
public:
    PlatformSettings() = delete;

    // The person's platform.ini. Opened per call so that a moved application root (tests) is always honoured.
    static std::unique_ptr<QSettings> open();
    // The platform's records, read from platform.ini while their own file does not exist yet.
    static OwnSettingsFile records();
};

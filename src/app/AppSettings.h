#pragma once

#include <QString>

// Deployment settings: values a build or a user may change without touching the code. Each is read from
// the application's preferences and falls back to its shipped default.
class AppSettings final {
public:
    AppSettings() = delete;

    // The advertising SDK's test device, so that development devices only ever get test ads.
    static QString testDeviceIdentifier();
    // The web translation page's host; the text goes in its root path's query key "text".
    static QString translationHost();
};

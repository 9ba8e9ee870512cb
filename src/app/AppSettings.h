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
    // Where feedback mail goes.
    static QString supportAddress();
    // This application's page in the application store (shared with a recommendation).
    static QString appStoreLink();
    // The store page of the other application the menu points to.
    static QString moreAppsLink();

    // Writes a console line for each setting that holds a value it refuses (its shipped default is used
    // instead); run once at launch.
    static void reportRefusedSettings();
};

#pragma once

#include <QString>
#include <functional>

class CameraAccessPrompt;

// This application's camera permission as the platform keeps it: not asked yet, restricted by the device's
// owner, denied or allowed by the user. The platform asks the user once, in its own prompt, stores the
// answer in its own settings, and lets the user change it later on the application's settings page.
class CameraAuthorization final {
public:
    // Raw values as stored; a stored value outside these stands for a status this app does not know.
    enum class Status : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
    using Completion = std::function<void(bool granted)>;

    CameraAuthorization() = delete;

    static Status authorizationStatus();
    // What the settings page (and tests) change; the app itself never writes its own permission.
    static void setAuthorizationStatus(Status status);

    // When the status is not determined, asks the user in a prompt over the key window and stores the
    // answer; otherwise answers from the stored status. The completion runs later on a background queue,
    // never on the main thread and never inside this call.
    static void requestAccess(Completion completion);

    // The prompt waiting for the user's answer, if one is up.
    static CameraAccessPrompt* pendingPrompt();
    // The reason the prompt gives for wanting the camera (a deployment setting of the application).
    static QString usageDescription();
};

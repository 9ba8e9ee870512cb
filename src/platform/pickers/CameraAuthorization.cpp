/*
 * Stores the camera permission as an int in the platform settings and, while it is undetermined,
 * asks through a single prompt over the key window. The prompt's first handler writes the answer
 * to the settings. Every requester then connects its own completion to that same prompt, and each
 * completion is posted to the global queue.
 */
#include "platform/pickers/CameraAuthorization.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/PlatformSettings.h"
#include "platform/pickers/CameraAccessPrompt.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
const QString statusKey = QStringLiteral("Privacy/Camera");

// A QPointer becomes null once the prompt is destroyed, so a deleted prompt is never returned.
QPointer<CameraAccessPrompt>& currentPrompt() {
    static QPointer<CameraAccessPrompt> prompt;
    return prompt;
}

// Posting to the global queue keeps the completion out of the caller's call, even when the answer
// is already known.
void completeLater(CameraAuthorization::Completion completion, bool granted) {
    if (completion)
        DispatchQueue::global().async([completion = std::move(completion), granted] { completion(granted); });
}
} // namespace

CameraAuthorization::Status CameraAuthorization::authorizationStatus() {
    // A missing key reads as NotDetermined; any other stored int is cast as it stands.
    return Status(
        PlatformSettings::records().forReading()->value(statusKey, int(Status::NotDetermined)).toInt());
}

void CameraAuthorization::setAuthorizationStatus(Status status) {
    PlatformSettings::records().forWriting()->setValue(statusKey, int(status));
}

void CameraAuthorization::requestAccess(Completion completion) {
    const Status status = authorizationStatus();
    if (status != Status::NotDetermined) {
        completeLater(std::move(completion), status == Status::Authorized);
        return;
    }
    // A second request while the prompt is up waits for the same answer.
    if (!pendingPrompt()) {
        Window* window = UiContext::shared().keyWindow();
        auto* prompt = new CameraAccessPrompt(nullptr);
        if (!window || !prompt->show(*window)) {
            // Nobody can be asked: access is not granted, and the question stays open for next time.
            delete prompt;
            completeLater(std::move(completion), false);
            return;
        }
        // Connected before any requester's completion, and Qt runs handlers in connection order,
        // so the status is stored before the first completion is queued.
        QObject::connect(prompt, &CameraAccessPrompt::answered, [](bool granted) {
            setAuthorizationStatus(granted ? Status::Authorized : Status::Denied);
        });
        currentPrompt() = prompt;
    }
    // For the first request this joins the prompt just made; for later ones, the prompt already
    // showing.
    QObject::connect(
        pendingPrompt(), &CameraAccessPrompt::answered,
        [completion = std::move(completion)](bool granted) { completeLater(completion, granted); });
}

CameraAccessPrompt* CameraAuthorization::pendingPrompt() {
    // An answered prompt is on its way out: it no longer counts.
    return currentPrompt() && currentPrompt()->isShowing() ? currentPrompt().data() : nullptr;
}

QString CameraAuthorization::usageDescription() {
    const QVariant configured = QCoreApplication::instance()
                                    ? QCoreApplication::instance()->property("cameraUsageDescription")
                                    : QVariant();
    // An empty configured value falls back to the built-in text.
    if (configured.isValid() && !configured.toString().isEmpty())
        return configured.toString();
    return QStringLiteral(
        "The camera is used to photograph printed text so that it can be turned into text you "
        "can edit.");
}

/*
 * Supplies the camera permission prompt's text and turns the user's first answer into the answered
 * signal before closing.
 */
#include "platform/pickers/CameraAccessPrompt.h"

#include "platform/pickers/CameraAuthorization.h"

#include <QCoreApplication>

namespace {
const QUrl promptScene(QStringLiteral("qrc:/qt/qml/Glyphora/Platform/Pickers/PermissionPrompt.qml"));
}

CameraAccessPrompt::CameraAccessPrompt(QObject* parent) : SystemPrompt(promptScene, parent) {}

QString CameraAccessPrompt::title() const {
    return QStringLiteral("\u201c%1\u201d Would Like to Access the Camera")
        .arg(QCoreApplication::applicationName());
}

QString CameraAccessPrompt::message() const {
    return CameraAuthorization::usageDescription();
}

void CameraAccessPrompt::answer(bool granted) {
    // Only the first answer counts: a later allow, don't-allow or escape is ignored.
    if (m_answered)
        return;
    m_answered = true;
    emit answered(granted);
    close();
}

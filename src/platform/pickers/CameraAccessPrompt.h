#pragma once

#include "platform/ui/SystemPrompt.h"
#include <QtQml/qqmlregistration.h>

#include <QString>

// The platform's question whether this application may use the camera: "Don't Allow" or "Allow".
class CameraAccessPrompt final : public SystemPrompt {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Prompts are made by the platform")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
public:
    explicit CameraAccessPrompt(QObject* parent);

    QString title() const;
    QString message() const;

    // The user's answer; the prompt closes.
    Q_INVOKABLE void allow() { answer(true); }
    Q_INVOKABLE void dontAllow() { answer(false); }
    bool performEscape() override {
        dontAllow();
        return true;
    }

signals:
    void answered(bool granted);

private:
    void answer(bool granted);
    bool m_answered = false;
};

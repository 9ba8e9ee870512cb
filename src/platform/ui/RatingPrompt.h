#pragma once

#include "platform/ui/SystemPrompt.h"
#include <QtQml/qqmlregistration.h>

#include <QString>

// The rating card over a window: the user picks one to five stars and submits, or declines.
class RatingPrompt final : public SystemPrompt {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Prompts are made by the platform")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(int stars READ stars NOTIFY starsChanged)
public:
    explicit RatingPrompt(QObject* parent);

    QString title() const;
    int stars() const { return m_stars; }

    Q_INVOKABLE void chooseStars(int stars);
    // Records the chosen stars (nothing is sent anywhere) and closes; nothing happens before a choice.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void notNow();
    bool performEscape() override {
        notNow();
        return true;
    }

signals:
    void starsChanged();

private:
    int m_stars = 0;
};

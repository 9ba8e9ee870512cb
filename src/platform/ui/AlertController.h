#pragma once

#include "platform/ui/ScreenController.h"
#include <QtQml/qqmlregistration.h>

#include <QStringList>
#include <QVariantList>
#include <functional>

// One button of an alert, with its style and what it does once the alert has closed.
struct AlertAction {
    enum class Style { Default, Cancel, Destructive };
    QString title;
    Style style = Style::Default;
    std::function<void(const AlertAction&)> handler;
};

// A message with a title and buttons, shown over a screen (which stays on screen beneath it).
class AlertController final : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Alerts are made by the code that shows them")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QVariantList actionList READ actionList NOTIFY actionsChanged)
public:
    enum class Style { Alert, ActionSheet };

    static std::shared_ptr<AlertController> make(const QString& title, const QString& message,
                                                 Style preferredStyle = Style::Alert);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    Style preferredStyle() const { return m_style; }
    void addAction(AlertAction action);
    const QList<AlertAction>& actions() const { return m_actions; }
    // For the scene: each action's title and style name ("default", "cancel", "destructive").
    QVariantList actionList() const;

    // The user taps a button: the alert closes, then the button's handler runs.
    Q_INVOKABLE void tapAction(int index);
    // Taps the button with this title; returns false when there is none.
    bool tapAction(const QString& title);
    // The button Escape answers with: the cancel-style one, or else a plain one titled "Cancel".
    int cancelActionIndex() const;
    // The button Enter answers with: the only button, or the one plain button beside the cancel one. None
    // when that would be a guess (two plain buttons) or a destructive button beside a cancel.
    int defaultActionIndex() const;

    // Escape taps the cancel button (an alert without one stays); Enter taps the default button.
    bool performEscape() override;
    bool performReturn() override;

signals:
    void actionsChanged();

private:
    friend class ScreenController; // made through ScreenController::create
    AlertController();
    QString m_title;
    QString m_message;
    Style m_style = Style::Alert;
    QList<AlertAction> m_actions;
    bool m_tapped = false;
};

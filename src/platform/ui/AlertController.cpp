/*
 * Every way of pressing an alert button goes through tapAction(int): by index from the scene, by
 * title, by Escape or by Enter. It dismisses the alert once and runs the button's handler only
 * after the alert has closed. addAction grows the button list that actionList flattens into maps
 * for the Alert scene. Escape and Enter choose their button through cancelActionIndex and
 * defaultActionIndex.
 */
#include "platform/ui/AlertController.h"

#include "platform/ui/Storyboard.h"

#include <QVariantMap>

namespace {
const QUrl alertScene(QStringLiteral("qrc:/qt/qml/Glyphora/Platform/Alert.qml"));
const QString cancelTitle = QStringLiteral("Cancel");

// Default leaves the switch and shares the final return, so every style gets a name.
QString styleName(AlertAction::Style style) {
    switch (style) {
    case AlertAction::Style::Cancel:
        return QStringLiteral("cancel");
    case AlertAction::Style::Destructive:
        return QStringLiteral("destructive");
    case AlertAction::Style::Default:
        break;
    }
    return QStringLiteral("default");
}
} // namespace

AlertController::AlertController() : ScreenController() {
    setSceneSource(alertScene);
    setModalPresentationStyle(PresentationStyle::OverCurrentContext);
}

std::shared_ptr<AlertController> AlertController::make(const QString& title, const QString& message,
                                                       Style preferredStyle) {
    auto alert = ScreenController::create<AlertController>();
    alert->m_title = title;
    alert->m_message = message;
    alert->m_style = preferredStyle;
    return alert;
}

void AlertController::addAction(AlertAction action) {
    m_actions.append(std::move(action));
    emit actionsChanged();
}

QVariantList AlertController::actionList() const {
    QVariantList list;
    for (const AlertAction& action : m_actions)
        list << QVariantMap{{QStringLiteral("title"), action.title},
                            {QStringLiteral("style"), styleName(action.style)}};
    return list;
}

void AlertController::tapAction(int index) {
    if (m_tapped || index < 0 || index >= m_actions.size())
        return;
    m_tapped = true; // a second tap while closing does nothing
    // The action is copied so its handler can still receive it after the alert is gone, and self
    // keeps the alert alive until dismissal completes.
    const AlertAction action = m_actions.at(index);
    auto self = sharedFromThis();
    dismiss(true, [self, action] {
        if (action.handler)
            action.handler(action);
    });
}

int AlertController::cancelActionIndex() const {
    // The first cancel-style button wins when there are several.
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions.at(i).style == AlertAction::Style::Cancel)
            return i;
    // A plain button named Cancel backs out too, as a desktop dialog's Cancel takes Escape.
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions.at(i).style == AlertAction::Style::Default && m_actions.at(i).title == cancelTitle)
            return i;
    return -1;
}

int AlertController::defaultActionIndex() const {
    // A lone button is the default whatever its style, destructive included.
    if (m_actions.size() == 1)
        return 0;
    // With Cancel as a plain button and OK as a plain button, cancelActionIndex gives 0 by title,
    // so the loop skips it and the result is 1. With Cancel and a destructive Replace, no plain
    // button remains, so the result is -1.
    const int cancel = cancelActionIndex();
    int found = -1;
    for (int i = 0; i < m_actions.size(); ++i)
        if (i != cancel && m_actions.at(i).style == AlertAction::Style::Default) {
            if (found >= 0)
                return -1;
            found = i;
        }
    return found;
}

bool AlertController::performEscape() {
    const int index = cancelActionIndex();
    // With no cancel button, Escape is reported as unhandled.
    if (index < 0)
        return false;
    tapAction(index);
    return true;
}

bool AlertController::performReturn() {
    const int index = defaultActionIndex();
    // Enter is reported as unhandled when no single default button exists.
    if (index < 0)
        return false;
    tapAction(index);
    return true;
}

bool AlertController::tapAction(const QString& title) {
    // The first button with a matching title is tapped.
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions.at(i).title == title) {
            tapAction(i);
            return true;
        }
    return false;
}

#pragma once

#include "platform/ui/ScreenController.h"

#include <QList>

// A stack of screens, the top one shown; push and pop, animated or not.
class NavigationController final : public ScreenController {
    Q_OBJECT
public:
    void setViewControllers(const QList<std::shared_ptr<ScreenController>>& screens);
    const QList<std::shared_ptr<ScreenController>>& viewControllers() const { return m_stack; }
    void pushViewController(const std::shared_ptr<ScreenController>& screen, bool animated);
    // Pops the top screen (never the root); returns it, or null when there is nothing to pop.
    std::shared_ptr<ScreenController> popViewController(bool animated);

    ScreenController* topViewController() const { return m_stack.isEmpty() ? nullptr : m_stack.last().get(); }
    // What the user sees of this stack: a screen it presents, or else its top screen.
    ScreenController* visibleViewController() const;

protected:
    QQuickItem* loadView() override;
    void viewDidLoad() override;
    QList<ScreenController*> appearanceChildren() const override;

private:
    friend class ScreenController; // made through ScreenController::create
    NavigationController();
    void startPush(const std::shared_ptr<ScreenController>& screen, bool animated);
    void place(ScreenController* screen);
    void fitChildren();
    bool isOnScreen() const;

    QList<std::shared_ptr<ScreenController>> m_stack;
    // A push asked for while another push sets up (from the incoming screen's load or appearance) waits
    // until that one has started, so each outgoing screen is the one on show.
    bool m_settingUpPush = false;
    QList<std::pair<std::shared_ptr<ScreenController>, bool>> m_waitingPushes;
};

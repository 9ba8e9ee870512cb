/*
 * Declares the tab container, which ScreenController::create makes and whose appearance
 * transitions reach only the selected tab.
 */
#pragma once

#include "platform/ui/ScreenController.h"

#include <QList>

// Tabs of screens, one selected and shown.
class TabBarController final : public ScreenController {
    Q_OBJECT
public:
    // Replaces all tabs and selects index 0.
    void setViewControllers(const QList<std::shared_ptr<ScreenController>>& screens);
    const QList<std::shared_ptr<ScreenController>>& viewControllers() const { return m_tabs; }
    ScreenController* selectedViewController() const;
    // Takes any index; one outside the list hides every tab and selects nothing.
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }

protected:
    QList<ScreenController*> appearanceChildren() const override;

private:
    friend class ScreenController; // made through ScreenController::create
    TabBarController();
    QList<std::shared_ptr<ScreenController>> m_tabs;
    int m_selected = 0;
};

/*
 * Holds tab screens as its children and shows the selected one; every tab's view is loaded and
 * parented into the bar's view, with only the selected one visible.
 */
#include "platform/ui/TabBarController.h"

#include <QQuickItem>

TabBarController::TabBarController() : ScreenController() {}

void TabBarController::setViewControllers(const QList<std::shared_ptr<ScreenController>>& screens) {
    m_tabs = screens;
    for (const auto& screen : std::as_const(m_tabs))
        screen->setParentController(this);
    setSelectedIndex(0);
}

ScreenController* TabBarController::selectedViewController() const {
    // An out-of-range index, such as 0 on an empty tab list, yields null, and appearance then
    // reaches no tab.
    return (m_selected >= 0 && m_selected < m_tabs.size()) ? m_tabs.at(m_selected).get() : nullptr;
}

void TabBarController::setSelectedIndex(int index) {
    m_selected = index;
    for (int i = 0; i < m_tabs.size(); ++i) {
        QQuickItem* tabView = m_tabs.at(i)->view();
        tabView->setParentItem(view());
        tabView->setSize(view()->size());
        tabView->setVisible(i == index);
    }
}

QList<ScreenController*> TabBarController::appearanceChildren() const {
    if (ScreenController* selected = selectedViewController())
        return {selected};
    return {};
}

/*
 * Runs the menu screen. connectOutlets wraps the scene's list item in a TableView that uses this
 * screen as its data source and delegate. The five rows come from two parallel string lists fixed
 * in the constructor. Selecting a row dispatches by index to rating, the inherited feedback mail,
 * sharing, the more-apps link or an exit prompt. Each time the screen appears, it asks the shared
 * banner loader to fill the ads view.
 */
#include "menu/MenuViewController.h"

#include "ads/ADMobAdaptiveBannerAd.h"
#include "platform/ui/HeightConstraint.h"
#include "platform/ui/ItemProperty.h"

#include "app/AppSettings.h"
#include "menu/MenuCell.h"
#include "menu/Sharing.h"
#include "platform/core/Process.h"
#include "platform/runtime/Application.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StoreReviewController.h"
#include "platform/ui/WindowScene.h"

namespace {
const QUrl menuCellScene(QStringLiteral("qrc:/qt/qml/Glyphora/Menu/MenuCellScene.qml"));

// The enumerators follow the order of the title and icon lists, so reordering rows means changing
// all three together.
enum Row { RateUs, FeedBack, ShareApp, MoreApp, Exit };
} // namespace

MenuViewController::MenuViewController()
    : m_arrLbl{QStringLiteral("Rate US"), QStringLiteral("FeedBack"), QStringLiteral("Share App"),
               QStringLiteral("More App"), QStringLiteral("Exit")},
      m_arrImage{QStringLiteral("rateus"), QStringLiteral("feedback"), QStringLiteral("shareapp"),
                 QStringLiteral("moreapps"), QStringLiteral("exit")} {}

MenuViewController::~MenuViewController() {
    // The table outlives this part of the screen by a moment (the base class deletes the view).
    if (m_tblView) {
        m_tblView->setDataSource(nullptr, nullptr);
        m_tblView->setDelegate(nullptr, nullptr);
    }
}

void MenuViewController::connectOutlets() {
    m_adsView = outlet("adsView");
    // Made once here, so the banner loads on every later appearance adjust the same constraint.
    m_adsViewHeightConstraint = std::make_shared<HeightConstraint>(m_adsView);
    if (QQuickItem* list = outlet("tblView")) {
        // The table takes the list item as its parent, which is why the destructor only detaches
        // from it instead of deleting it.
        auto* table = new TableView(list);
        table->registerCell(MenuCell::reuseIdentifier, MenuCell::staticMetaObject, menuCellScene);
        table->setDataSource(this);
        table->setDelegate(this);
        m_tblView = table;
    }
}

void MenuViewController::viewWillAppear(bool) {
    ADMobAdaptiveBannerAd::shared().loadBannerAd(
        std::static_pointer_cast<MenuViewController>(sharedFromThis()), m_adsView, m_adsViewHeightConstraint);
}

void MenuViewController::crossBtnAction(QObject*) {
    NavigationController* navigation = navigationController();
    // Only this screen is taken off the stack, never one that came above it.
    if (navigation && navigation->topViewController() == this)
        navigation->popViewController(false);
}

bool MenuViewController::performBack() {
    NavigationController* navigation = navigationController();
    // Returning false lets the back press go elsewhere when the menu is not the top of a
    // navigation stack.
    if (!navigation || navigation->topViewController() != this)
        return false;
    crossBtnAction(nullptr);
    return true;
}

int MenuViewController::numberOfRowsInSection(TableView&, int) {
    return int(m_arrLbl.size());
}

TableViewCell* MenuViewController::cellForRowAt(TableView& tableView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<MenuCell*>(tableView.dequeueReusableCell(MenuCell::reuseIdentifier, indexPath));
    // An out-of-range row still returns the dequeued cell, unfilled, so the table gets back the
    // cell it handed out.
    if (!cell || indexPath.row < 0 || indexPath.row >= m_arrLbl.size())
        return cell;
    if (cell->nameLbl())
        setItemProperty(cell->nameLbl(), "text", m_arrLbl.at(indexPath.row));
    cell->setIcon(m_arrImage.at(indexPath.row));
    return cell;
}

double MenuViewController::heightForRowAt(TableView&, const IndexPath&) {
    return rowHeight;
}

void MenuViewController::didSelectRowAt(TableView&, const IndexPath& indexPath) {
    // A row outside the five enumerators does nothing.
    switch (indexPath.row) {
    case RateUs:
        rateApp();
        break;
    case FeedBack:
        sendFeedbackMail(QStringLiteral("FeedBack"));
        break;
    case ShareApp:
        shareApp(*this, AppSettings::appStoreLink(), shareMessage);
        break;
    case MoreApp:
        openMoreApps();
        break;
    case Exit:
        showExitAlert();
        break;
    default:
        break;
    }
}

void MenuViewController::rateApp() {
    // The platform decides whether the rating prompt actually shows.
    const QList<Scene*> scenes = Application::shared().connectedScenes();
    // Only the first connected scene is used, and only when it is a window scene; with no windows
    // the application reports no scenes, so nothing is requested.
    if (!scenes.isEmpty())
        if (auto* windowScene = dynamic_cast<WindowScene*>(scenes.first()))
            StoreReviewController::requestReview(*windowScene);
}

void MenuViewController::showExitAlert() {
    auto alert = AlertController::make(QStringLiteral("Alert!"),
                                       QStringLiteral("Are you sure you want to exit from app"),
                                       AlertController::Style::Alert);
    alert->addAction({QStringLiteral("Cancel"), AlertAction::Style::Default,
                      [screen = sharedFromThis()](const AlertAction&) { screen->dismiss(true); }});
    alert->addAction(
        {QStringLiteral("Exit"), AlertAction::Style::Default, [](const AlertAction&) { Process::exit(0); }});
    present(alert, true);
}

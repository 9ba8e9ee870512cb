/*
 * Tests the menu screen pushed from the home screen: how it opens and closes, its five rows with
 * titles and icons, the exit confirmation, keyboard navigation, and what each row does. The rows
 * ask for a store rating, open the other apps page or show a share sheet. The last test checks the
 * interstitial counter shared with the text screen. Tests open the menu through the fixture's
 * openMenu and act on rows by selectRow or taps. They drain the main queue so queued work has run,
 * then check the navigation stack and recorded side effects.
 */
#include "MenuScreenFixture.h"

#include "ads/AdsMobFullAds.h"
#include "ads/FullAdsCount.h"
#include "menu/MenuCell.h"
#include "platform/media/ImageAsset.h"
#include "platform/system/UrlRouter.h"
#include "platform/ui/ActivityViewController.h"

#include <QImage>
#include <optional>

namespace {
// qobject_cast yields null when the row's cell is missing or is not a MenuCell, so callers assert
// on the result before using it.
MenuCell* cellAt(MenuViewController& menu, int row) {
    return qobject_cast<MenuCell*>(menu.tblView()->cellForRow({0, row}));
}
} // namespace

TEST_F(MenuScreenTest, TheMenuButtonPushesTheMenuAtOnce) {
    MenuViewController* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Home screen plus the menu.
    EXPECT_EQ(navigation->viewControllers().size(), 2);
    // No animation: the menu is on screen and the home screen gone within the same turn.
    EXPECT_TRUE(menu->isAppeared());
    EXPECT_FALSE(home->isAppeared());
    // The menu is built from the same storyboard as the home screen.
    EXPECT_EQ(menu->storyboard(), home->storyboard());

    // Each tap makes a menu of its own.
    menu->crossBtnAction(nullptr);
    EXPECT_EQ(navigation->topViewController(), home.get());
    // The stack change is visible right after the call, but the home screen's appearance is only
    // checked once the queue has run.
    drainMainQueue();
    EXPECT_TRUE(home->isAppeared());
    MenuViewController* second = openMenu();
    EXPECT_NE(second, nullptr);
    // Still two: the new menu takes the place of the popped one rather than stacking on it.
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

// A home screen made from the storyboard but never put into a navigation controller has nowhere to
// push. Its menu button does nothing, and the fixture's stack keeps its single controller.
TEST_F(MenuScreenTest, AHomeScreenOutsideANavigationStackPushesNothing) {
    auto alone = Storyboard::named(QStringLiteral("Main"))
                     .instantiate<ViewController>(QStringLiteral("ViewController"));
    // Loads the view first, so the button action runs on a screen that is set up.
    alone->view();
    alone->menuBtn(nullptr);
    drainMainQueue();
    EXPECT_EQ(alone->navigationController(), nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

TEST_F(MenuScreenTest, ShowsFiveRowsOfSeventyPointsWithTheirTitlesAndIcons) {
    MenuViewController* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const QStringList titles{"Rate US", "FeedBack", "Share App", "More App", "Exit"};
    const QStringList icons{"rateus", "feedback", "shareapp", "moreapps", "exit"};
    EXPECT_EQ(menu->arrLbl(), titles);
    EXPECT_EQ(menu->arrImage(), icons);
    ASSERT_TRUE(waitUntil([&] { return menu->tblView()->visibleCells().size() == 5; }));
    EXPECT_EQ(menu->tblView()->numberOfRows(), 5);
    // Each of the five rows must show its own title, a 70-point row height and the matching icon.
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        MenuCell* cell = cellAt(*menu, row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(static_cast<TableViewCell*>(cell)->reuseIdentifier(), "MenuCell");
        EXPECT_EQ(cell->nameLbl()->property("text").toString(), titles.at(row));
        // Two parents up from the content view is the row item, whose height is the one the table
        // lays out.
        EXPECT_DOUBLE_EQ(cell->contentView()->parentItem()->parentItem()->height(), 70.0);
        const QImage icon = cell->nameIcon()->image();
        ASSERT_FALSE(icon.isNull());
        EXPECT_TRUE(cell->nameIcon()->isVisible());
        // The shown image is compared with the asset loaded at the same size, so scaling alone
        // cannot cause a mismatch.
        EXPECT_EQ(icon, ImageAsset::named(icons.at(row), icon.size()));
    }
    // An asset that does not exist leaves the title alone in its row.
    MenuCell* cell = cellAt(*menu, 0);
    // A missing asset gives a null image, and the icon is hidden rather than shown empty.
    cell->setIcon(QStringLiteral("no-such-asset"));
    EXPECT_TRUE(cell->nameIcon()->image().isNull());
    EXPECT_FALSE(cell->nameIcon()->isVisible());
}

// The table tells each cell whether its row is the chosen one, as for every table; the menu's cells take it
// without a word in the log.
TEST_F(MenuScreenTest, ACellTakesItsRowsSelectionWithoutAWarning) {
    // Every warning while the menu opens and a row is tapped.
    static QStringList warnings;
    // A capture-less lambda is needed to convert to the QtMessageHandler function pointer, so the
    // list must be static; clearing it drops anything left from an earlier run.
    warnings.clear();
    // Installs the recording handler when built and puts the previous one back when destroyed, so
    // an ASSERT that returns early still restores logging.
    struct Handler {
        QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
                // Debug and info messages are left out; warnings and anything more severe are
                // kept.
                if (type != QtDebugMsg && type != QtInfoMsg)
                    warnings << text;
            });
        ~Handler() { qInstallMessageHandler(previous); }
    };
    // Built in place now; reset() below uninstalls it before the expectations, so their own output
    // is not recorded.
    std::optional<Handler> recording(std::in_place);
    // Baseline taken before the menu opens; tapping row 0, "Rate US", must add exactly one.
    const int atHomeLoad = reviews->shown;
    MenuViewController* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(waitUntil([&] { return menu->tblView()->visibleCells().size() == 5; }));
    tap(cellAt(*menu, 0)->contentView());
    drainMainQueue();
    recording.reset();
    EXPECT_EQ(reviews->shown, atHomeLoad + 1) << "the tap reached the row";
    EXPECT_TRUE(cellAt(*menu, 0)->contentView()->property("selected").toBool());
    EXPECT_FALSE(cellAt(*menu, 1)->contentView()->property("selected").toBool());
    // On failure the whole warning list is printed to show what was logged.
    EXPECT_TRUE(warnings.filter(QStringLiteral("has no property")).isEmpty())
        << warnings.join('\n').toStdString();
}

TEST_F(MenuScreenTest, TheCloseButtonPopsTheMenuWithoutAnimation) {
    MenuViewController* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tap(findItem(menu->view(), "crossButton"));
    EXPECT_EQ(navigation->topViewController(), home.get());
    EXPECT_TRUE(home->isAppeared());
}

TEST_F(MenuScreenTest, ExitAsksFirstAndCancelKeepsTheMenu) {
    MenuViewController* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Row 4 is "Exit"; the alert offers Cancel then Exit, both in the default style.
    menu->tblView()->selectRow(4);
    auto* alert = waitForPresented<AlertController>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Alert!");
    EXPECT_EQ(alert->message(), "Are you sure you want to exit from app");
    EXPECT_EQ(alert->preferredStyle(), AlertController::Style::Alert);
    ASSERT_EQ(alert->actions().size(), 2);
    EXPECT_EQ(alert->actions().at(0).title, "Cancel");
    EXPECT_EQ(alert->actions().at(0).style, AlertAction::Style::Default);
    EXPECT_EQ(alert->actions().at(1).title, "Exit");
    EXPECT_EQ(alert->actions().at(1).style, AlertAction::Style::Default);

    // Cancel dismisses the alert only; the menu stays on top and appeared.
    tap(findItem(alert->view(), "alertAction_Cancel"));
    ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
    drainMainQueue();
    EXPECT_EQ(navigation->topViewController(), menu);
    EXPECT_TRUE(menu->isAppeared());
}

TEST_F(MenuScreenTest, BackAndAltLeftLeaveTheMenuAsItsCrossDoesAndEscapeAnswersTheExitAlertWithCancel) {
    // Each key press drains the queue, so any navigation it caused has finished before the next
    // check.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window->quickWindow(), key, modifiers);
        drainMainQueue();
    };
    // Alt+Left and the Back key are each tried on a fresh menu and must pop it exactly as the
    // cross does.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Left, Qt::AltModifier}, std::pair{Qt::Key_Back, Qt::NoModifier}}) {
        SCOPED_TRACE(key);
        setFullAdsCount(0); // only one opening counted: no interstitial comes over the menu
        MenuViewController* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        press(Qt::Key_Left); // without Alt it is only a key
        EXPECT_EQ(navigation->topViewController(), menu);
        press(key, modifiers);
        EXPECT_EQ(navigation->topViewController(), home.get());
        press(key, modifiers); // the home screen has no way back
        EXPECT_EQ(navigation->topViewController(), home.get());
    }

    setFullAdsCount(0);
    MenuViewController* menu = openMenu();
    menu->tblView()->selectRow(4);
    ASSERT_NE(waitForPresented<AlertController>(), nullptr);
    // Escape on the exit alert picks Cancel, so the menu stays and the process keeps running.
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
    drainMainQueue();
    EXPECT_EQ(navigation->topViewController(), menu) << "Cancel, not Exit";
}

TEST_F(MenuScreenTest, ExitEndsTheProcessWithStatusZero) {
    // The "threadsafe" style runs the test in a fresh child process from the start, rather than
    // forking a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the child, Exit is tapped. If the process is still alive after waiting 5 seconds, it
    // prints and aborts, so only an exit with status 0 from the Exit action passes; the empty
    // pattern accepts any stderr.
    EXPECT_EXIT(
        {
            MenuViewController* menu = openMenu();
            menu->tblView()->selectRow(4);
            AlertController* alert = waitForPresented<AlertController>();
            alert->tapAction(QStringLiteral("Exit"));
            waitUntil([] { return false; }, 5000);
            std::fprintf(stderr, "still running\n");
            std::abort();
        },
        ::testing::ExitedWithCode(0), "");
}

// "Rate US" raises the review count by exactly one and presents nothing over the menu.
TEST_F(MenuScreenTest, RateUsAsksForTheStoreRatingInTheFirstScene) {
    const int atHomeLoad = reviews->shown;
    MenuViewController* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    menu->tblView()->selectRow(0);
    drainMainQueue();
    EXPECT_EQ(reviews->shown, atHomeLoad + 1);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

TEST_F(MenuScreenTest, MoreAppOpensTheOtherAppsStorePage) {
    auto opener = std::make_shared<RecordingUrlOpener>();
    {
        // The recording opener replaces the real one only inside this block and is restored when
        // the block ends, before the check.
        ScopedOverride<UrlOpener> openerInUse{opener};
        MenuViewController* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        menu->tblView()->selectRow(3);
        drainMainQueue();
    }
    // Exactly one URL is opened, the page of other apps.
    EXPECT_EQ(opener->opened, QList<QUrl>{QUrl(QStringLiteral("https://glyphora.app/more-apps"))});
}

// The share sheet lists the recommendation, then the link, as texts, and points at the top centre of the
// menu where it shows as a popover (a wide window) or sits along the bottom (a phone).
class ShareAppTest : public MenuScreenTest, public ::testing::WithParamInterface<QSize> {
protected:
    // The window size comes from the test parameter and is handed to the fixture.
    ShareAppTest() : MenuScreenTest(GetParam()) {}
};

TEST_P(ShareAppTest, SharesTheMessageThenTheLinkAnchoredAtTheTopCentre) {
    MenuViewController* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    menu->tblView()->selectRow(2);
    auto* sheet = waitForPresented<ActivityViewController>();
    ASSERT_NE(sheet, nullptr);
    const QVariantList items = sheet->activityItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).typeId(), QMetaType::QString);
    EXPECT_EQ(items.at(1).typeId(), QMetaType::QString);
    EXPECT_EQ(items.at(0).toString(),
              "Hi, I'm using Glyphora  App to extract text from image offline.You can also download.");
    EXPECT_EQ(items.at(1).toString(), "https://glyphora.app/download");

    PopoverPresentationController* popover = sheet->popoverPresentationController();
    EXPECT_EQ(popover->sourceView(), menu->view());
    // The source rectangle has zero size and sits at half the menu's width on its top edge.
    EXPECT_EQ(popover->sourceRect(), QRectF(menu->view()->width() / 2, 0, 0, 0));
    // Wide means at least Window::tabletMinimumWidth; only then is the sheet shown as a popover.
    const bool wide = GetParam().width() >= Window::tabletMinimumWidth;
    EXPECT_EQ(sheet->isPopover(), wide);
    if (wide) {
        // As a popover, the anchor's corner in scene coordinates must land on the menu's top
        // centre. For a menu view 1024 wide, that is (512, 0) in the menu's own coordinates before
        // mapping.
        const QPointF topCentre = menu->view()->mapToScene(QPointF(menu->view()->width() / 2, 0));
        EXPECT_EQ(sheet->view()->mapToScene(sheet->anchorRect().topLeft()), topCentre);
        EXPECT_TRUE(sheet->anchorRect().size().isNull());
    }
    sheet->cancel();
    ASSERT_TRUE(waitUntil([&] { return navigation->presentedViewController() == nullptr; }));
}

// Runs once at the phone size and once at 1024×768.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ShareAppTest,
                         ::testing::Values(Window::phoneSize, QSize(1024, 768)));

TEST_F(MenuScreenTest, TheMenuButtonAndTheTextScreenShareOneInterstitialCount) {
    setFullAdsCount(0);
    setFullAdsCount(-1); // the text screen appeared once
    // Clears the recorded controller, so the checks below only see a request made by opening the
    // menu.
    AdsMobFullAds::shared().contoller.reset();

    MenuViewController* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The second event: the count starts over and an ad is asked for over the home screen.
    EXPECT_EQ(getFullAdsCount(), 0);
    EXPECT_EQ(AdsMobFullAds::shared().contoller.get(), home.get());

    // The next tap only counts.
    AdsMobFullAds::shared().contoller.reset();
    menu->crossBtnAction(nullptr);
    drainMainQueue();
    // The second menu tap only advances the count to 1 and asks for no ad, as the null controller
    // shows.
    home->menuBtn(nullptr);
    EXPECT_EQ(getFullAdsCount(), 1);
    EXPECT_EQ(AdsMobFullAds::shared().contoller, nullptr);
}

/*
 * Drives the text screen with real key presses through its Qt Quick window and checks keyboard
 * navigation. Back and Alt+Left pop a pushed screen but do nothing on the root screen. Tab moves
 * focus over the screen's controls, with the focus ring following it and lying wholly inside the
 * window. Keys go to an alert presented over the screen, not to the button focused beneath it.
 * Each press drains the main queue, so work queued by the key has run before anything is checked.
 */
#include "TextScreenFixture.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/FocusRing.h"

#include <QQuickWindow>
#include <QSet>
#include <QTest>

namespace {
// Clicks one key on the window, then drains the main queue so the key's effects are settled before
// the caller checks them.
void press(Window& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.quickWindow(), key, modifiers);
    drainMainQueue();
}
} // namespace

TEST_F(TextScreenTest, BackAndAltLeftLeaveAPushedScreenThroughItsBackButton) {
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Left, Qt::AltModifier}, std::pair{Qt::Key_Back, Qt::NoModifier}}) {
        SCOPED_TRACE(key);
        showText(QStringLiteral("Some text"));
        ASSERT_TRUE(isOnStack());
        press(*window, Qt::Key_Left); // without Alt it is only a key
        EXPECT_TRUE(isOnStack());
        press(*window, key, modifiers);
        EXPECT_FALSE(isOnStack());
        EXPECT_EQ(navigation->viewControllers().size(), 1);
        press(*window, key, modifiers); // the root screen has no way back: nothing happens
        EXPECT_EQ(navigation->viewControllers().size(), 1);
        // A new screen replaces the popped one, so the next key pair starts again from a pushed
        // screen.
        screen = Storyboard::named(QStringLiteral("Main"))
                     .instantiate<TextViewController>(QStringLiteral("TextViewController"));
    }
}

TEST_F(TextScreenTest, TabReachesEveryControlOfTheScreenAndTheRingShowsWhereFocusIs) {
    showText(QStringLiteral("Some text"));
    QSet<QQuickItem*> reached;
    // Twelve presses are more than the eight controls expected, so focus must go round at least
    // once; the set ignores repeats.
    for (int i = 0; i < 12; ++i) {
        press(*window, Qt::Key_Tab);
        // Gives the ring time to move to the new focus before its target and rectangle are read.
        runFor(20);
        QQuickItem* focused = window->quickWindow()->activeFocusItem();
        ASSERT_TRUE(focused);
        EXPECT_TRUE(screen->view()->isAncestorOf(focused));
        EXPECT_EQ(window->focusRing()->target(), focused) << focused->objectName().toStdString();
        const QRectF ring = window->focusRing()->mapRectToScene(window->focusRing()->boundingRect());
        EXPECT_TRUE(QRectF(QPointF(0, 0), window->quickWindow()->size()).contains(ring)) << "all of it shows";
        if (focused->objectName() == "textArea") {
            // Around the text's box, not only around the lines it holds.
            QQuickItem* box = focused->parentItem()->parentItem();
            EXPECT_GE(ring.width(), box->width());
            EXPECT_GE(ring.height(), box->height());
        }
        reached << focused;
    }
    QStringList names;
    for (QQuickItem* item : reached)
        names << item->objectName();
    names.sort();
    EXPECT_EQ(names, QStringList({"backButton", "copyButton", "editButton", "readButton", "saveButton",
                                  "shareButton", "textArea", "translateButton"}));
}

TEST_F(TextScreenTest, KeysGoToAnAlertOverTheScreenNotToTheButtonFocusedBeneathIt) {
    showText(QStringLiteral("Some text"));
    // Two Tabs put focus on Save, so a Space that leaked past the alert would save and leave a
    // record and a toast.
    press(*window, Qt::Key_Tab);
    press(*window, Qt::Key_Tab);
    ASSERT_EQ(window->quickWindow()->activeFocusItem()->objectName(), "saveButton");
    auto alert = AlertController::make(QStringLiteral("Title"), QStringLiteral("Message"));
    alert->addAction({QStringLiteral("OK"), AlertAction::Style::Default, {}});
    alert->addAction({QStringLiteral("Other"), AlertAction::Style::Default, {}});
    navigation->present(alert, false);
    ASSERT_TRUE(waitUntil([&] { return alert->isAppeared(); }));
    press(*window, Qt::Key_Space);
    // Waits long enough for a leaked Save to show up in the records or the toasts.
    runFor(600);
    EXPECT_TRUE(records().isEmpty()) << "Space did not press Save beneath the alert";
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_EQ(navigation->presentedViewController(), alert.get());
    // Closes the alert through its first action, so it is not left presented over the screen.
    alert->tapAction(0);
}

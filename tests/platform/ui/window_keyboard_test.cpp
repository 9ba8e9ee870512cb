/*
 * Checks how keys pressed on a shown window act on whatever is presented over its root screen.
 * Each case builds a fresh KeyboardStage and shows an alert, sheet, page, picker or platform
 * prompt over the root. It then sends Escape, Enter, Tab or Backtab through QTest and drains the
 * main queue. Finally it checks what the navigation stack still presents and what the screen's
 * buttons or callbacks reported. Because each table case gets its own stage, a presentation one
 * case leaves up cannot leak into the next.
 */
#include "CaptureDoubles.h"
#include "TestSupport.h"

#include "platform/core/Services.h"
#include "platform/mail/MailComposeViewController.h"
#include "platform/pickers/ImagePickerController.h"
#include "platform/pickers/SettingsPageViewController.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RatingPrompt.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowKeyboard.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A shown window whose root screen presents what a test puts over it.
struct KeyboardStage {
    // Declared first, so it is built before and destroyed after every other member, the window
    // included.
    TemporaryAppHome home;
    std::unique_ptr<Window> window = std::make_unique<Window>();
    std::shared_ptr<NavigationController> navigation = ScreenController::create<NavigationController>();
    // Members are initialised in declaration order, so this reads `window` only after it exists;
    // declaring it above `window` would dereference an unset pointer.
    QQuickWindow* quick = window->quickWindow();

    KeyboardStage() {
        // A plain root screen, so everything a test shows is presented over it and
        // presentedViewController() names just that layer.
        navigation->setViewControllers({ScreenController::create<ScreenController>()});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // Lets work queued while the window was shown run before a test sends its first key.
        drainMainQueue();
    }
    // Queued dismissals and callbacks run here, while the navigation stack and window are still
    // alive, before the members are destroyed.
    ~KeyboardStage() { drainMainQueue(); }
    void show(const std::shared_ptr<ScreenController>& screen) {
        // Presented without animation; the check is EXPECT rather than ASSERT, so a screen that
        // never appears is recorded and the case goes on.
        navigation->present(screen, false);
        EXPECT_TRUE(waitUntil([&] { return screen->isAppeared(); }));
    }
    bool nothingPresented() const {
        // Polls until the stack presents nothing, and returns false if that never happens within
        // waitUntil's limit.
        return waitUntil([&] { return navigation->presentedViewController() == nullptr; });
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // keyClick sends both press and release to the quick window, which hands them to its
        // focused item; draining afterwards lets handlers posted to the main queue finish before
        // the test looks.
        QTest::keyClick(quick, key, modifiers);
        drainMainQueue();
    }
};

// An alert with these buttons, each writing its title into `tapped`.
std::shared_ptr<AlertController> alertWith(const QList<std::pair<QString, AlertAction::Style>>& buttons,
                                           QStringList* tapped) {
    // `tapped` is captured by pointer, so it must outlive the alert; the tests declare it before
    // the alert, so it is destroyed after.
    auto alert = AlertController::make(QStringLiteral("Title"), QStringLiteral("Message"));
    for (const auto& [title, style] : buttons)
        alert->addAction({title, style, [tapped](const AlertAction& action) { *tapped << action.title; }});
    return alert;
}

using S = AlertAction::Style;

// Writes how the user left the composer, and closes it as its presenter would.
class RecordingComposerDelegate final : public QObject, public MailComposeViewControllerDelegate {
public:
    // A QObject child of the composer it is given as parent, so it is deleted with that composer;
    // `answered` is not owned.
    RecordingComposerDelegate(QString* answered, QObject* parent) : QObject(parent), m_answered(answered) {}
    // Cancelled becomes "cancelled" and any other result "result N" with its number. Dismissing
    // here is what lets the tests find nothing presented afterwards.
    void mailComposeControllerDidFinish(MailComposeViewController& composer, MailComposeResult result,
                                        const std::optional<Error>&) override {
        *m_answered = result == MailComposeResult::Cancelled ? QStringLiteral("cancelled")
                                                             : QStringLiteral("result %1").arg(int(result));
        composer.dismiss(true);
    }

private:
    QString* m_answered;
};

} // namespace

// The rules the table pins down: Escape taps the Cancel-style button, or else a plain button
// titled Cancel. Enter taps the only button, or the one plain button that is not a Cancel. Enter
// does nothing when the choice would be a destructive button or is between two plain ones.
TEST(WindowKeyboard, EscapeAndEnterAnswerAnAlertAsItsCancelAndDefaultButtonsDo) {
    struct Case {
        const char* what;
        QList<std::pair<QString, S>> buttons;
        Qt::Key key;
        QStringList tapped; // empty: the alert stays
    };
    const QList<Case> cases{
        {"Escape taps Cancel", {{"Cancel", S::Cancel}, {"Settings", S::Default}}, Qt::Key_Escape, {"Cancel"}},
        {"Escape taps a plain button titled Cancel",
         {{"Settings", S::Default}, {"Cancel", S::Default}},
         Qt::Key_Escape,
         {"Cancel"}},
        {"Escape without a Cancel leaves the alert up", {{"OK", S::Default}}, Qt::Key_Escape, {}},
        {"Enter taps the one plain button",
         {{"Cancel", S::Cancel}, {"Settings", S::Default}},
         Qt::Key_Return,
         {"Settings"}},
        {"Enter taps the plain button beside a plain Cancel",
         {{"Settings", S::Default}, {"Cancel", S::Default}},
         Qt::Key_Return,
         {"Settings"}},
        {"Enter taps the only button", {{"OK", S::Cancel}}, Qt::Key_Enter, {"OK"}},
        {"Enter never guesses a destructive button",
         {{"Cancel", S::Cancel}, {"Delete", S::Destructive}},
         Qt::Key_Return,
         {}},
        {"Enter does not choose between two plain buttons",
         {{"One", S::Default}, {"Two", S::Default}},
         Qt::Key_Return,
         {}},
    };
    // A new stage per case, so each alert is shown over a clean root.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyboardStage stage;
        QStringList tapped;
        auto alert = alertWith(c.buttons, &tapped);
        stage.show(alert);
        stage.press(c.key);
        // When no tap is expected, 300 ms gives a wrongful dismissal time to happen before the
        // alert is checked to still be on top.
        if (c.tapped.isEmpty()) {
            runFor(300);
            EXPECT_EQ(stage.navigation->presentedViewController(), alert.get());
        } else {
            EXPECT_TRUE(stage.nothingPresented());
        }
        // Compared as a whole list, so a button tapped twice shows up as two entries.
        EXPECT_EQ(tapped, c.tapped);
    }
}

// Escape must act as each screen's own cancel: it closes the screen and reports what that cancel
// reports. A composer holding a note stays up.
TEST(WindowKeyboard, EscapeClosesTheTopSheetOrPageAsItsCancelDoes) {
    struct Case {
        const char* what;
        // Shows the screen; `answered` becomes what its cancel reports.
        std::function<std::shared_ptr<ScreenController>(QString* answered)> make;
        bool closes;
        QString answered; // what the screen's cancel reported
    };
    // Builds a maker for a composer with this note; the delegate is parented to the composer, so
    // it lives exactly as long as the screen it answers for.
    const auto composer = [](const QString& note) {
        return [note](QString* answered) -> std::shared_ptr<ScreenController> {
            auto mail = MailComposeViewController::make();
            auto* delegate = new RecordingComposerDelegate(answered, mail.get());
            mail->setMailComposeDelegate(delegate);
            mail->setNote(note);
            return mail;
        };
    };
    const QList<Case> cases{
        {"share sheet",
         [](QString* answered) -> std::shared_ptr<ScreenController> {
             auto sheet = ActivityViewController::make({QStringLiteral("text")});
             // A cancelled share sheet reports an empty activity and completed false, which
             // formats as "activity '', completed 0".
             sheet->setCompletionHandler([answered](const QString& activity, bool completed) {
                 *answered = QStringLiteral("activity '%1', completed %2").arg(activity).arg(completed);
             });
             return sheet;
         },
         true, "activity '', completed 0"},
        {"settings page",
         [](QString*) -> std::shared_ptr<ScreenController> {
             return ScreenController::create<SettingsPageViewController>();
         },
         true,
         {}},
        {"mail composer, nothing written", composer({}), true, "cancelled"},
        {"mail composer with a note: a key does not throw the note away", composer("My note"), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyboardStage stage;
        QString answered;
        // Kept in a shared_ptr so the case can still compare it with what is presented after the
        // key.
        std::shared_ptr<ScreenController> screen = c.make(&answered);
        stage.show(screen);
        stage.press(Qt::Key_Escape);
        if (c.closes) {
            EXPECT_TRUE(stage.nothingPresented());
        } else {
            // Waits 300 ms so a late dismissal would show up before the screen is checked to still
            // be on top.
            runFor(300);
            EXPECT_EQ(stage.navigation->presentedViewController(), screen.get());
        }
        EXPECT_EQ(answered, c.answered);
    }
}

// Each block makes its own stage: one for the picker's steps, one for a platform prompt stacked
// over an alert.
TEST(WindowKeyboard, EscapeTakesThePickerBackStepByStepAndAPromptBeforeTheScreenBeneath) {
    {
        SCOPED_TRACE("photo picker, then its crop step");
        KeyboardStage stage;
        QTemporaryDir folder;
        // A 40x30 white PNG in a temporary folder is the file the chooser double hands back; the
        // override puts that double in place only while this block runs.
        QImage page(40, 30, QImage::Format_RGB32);
        page.fill(Qt::white);
        ASSERT_TRUE(page.save(folder.filePath("page.png")));
        auto chooser = std::make_shared<FakeChooser>();
        chooser->path = folder.filePath("page.png");
        ScopedOverride<LibraryFileChooser> chooserInUse{chooser};
        auto picker = ScreenController::create<ImagePickerController>();
        // Editing turns on the crop step, so choosing the file moves the picker to "edit".
        picker->setAllowsEditing(true);
        stage.show(picker);
        ASSERT_TRUE(waitUntil([&] { return picker->stage() == "edit"; }));
        // Turned off before Escape, so the second ask, which returning to the library step makes
        // (asked goes from 1 to 2), is handled with `answers` off and the picker rests on
        // "library".
        chooser->answers = false;
        stage.press(Qt::Key_Escape);
        EXPECT_EQ(picker->stage(), "library") << "back to the photos, as the crop step's Cancel";
        EXPECT_EQ(chooser->asked, 2);
        // From the library step, a second Escape closes the picker altogether.
        stage.press(Qt::Key_Escape);
        EXPECT_TRUE(stage.nothingPresented());
    }
    {
        SCOPED_TRACE("a prompt of the platform, over an alert");
        KeyboardStage stage;
        QStringList tapped;
        auto alert = alertWith({{"Cancel", S::Cancel}}, &tapped);
        stage.show(alert);
        // QPointer becomes null if the prompt is deleted, so the wait below accepts either a
        // deleted or a hidden prompt.
        QPointer<RatingPrompt> prompt = new RatingPrompt(nullptr);
        ASSERT_TRUE(prompt->show(*stage.window));
        stage.press(Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return !prompt || !prompt->isShowing(); })) << "Not Now";
        // The prompt takes the only Escape: the alert beneath stays presented and its Cancel is
        // not tapped.
        EXPECT_EQ(stage.navigation->presentedViewController(), alert.get()) << "one Escape, one layer";
        EXPECT_TRUE(tapped.isEmpty());
    }
}

// Tab moves round the alert's two buttons without reaching the screen beneath, and the focus ring
// follows each one.
TEST(WindowKeyboard, TabGoesRoundTheTopLayerOnlyWithARingAroundEachControlItReaches) {
    KeyboardStage stage;
    QStringList tapped;
    auto alert = alertWith({{"Cancel", S::Cancel}, {"Settings", S::Default}}, &tapped);
    stage.show(alert);
    FocusRing* ring = stage.window->focusRing();
    ASSERT_TRUE(ring);
    // The ring has no target until a Tab or Backtab moves focus.
    EXPECT_EQ(ring->target(), nullptr) << "no ring before the keyboard moves";

    QStringList reached;
    // Four Tabs, then four Backtabs; with two buttons, four presses go round twice.
    for (const Qt::KeyboardModifiers direction : {Qt::NoModifier, Qt::ShiftModifier}) {
        for (int i = 0; i < 4; ++i) {
            stage.press(direction == Qt::NoModifier ? Qt::Key_Tab : Qt::Key_Backtab, direction);
            runFor(20); // a frame, for the ring to follow
            QQuickItem* focused = stage.quick->activeFocusItem();
            ASSERT_TRUE(focused);
            EXPECT_TRUE(alert->view()->isAncestorOf(focused)) << "Tab stays inside the alert";
            EXPECT_EQ(ring->target(), focused);
            // The ring's scene rectangle must enclose the focused button's scene rectangle.
            const QRectF around = ring->mapRectToScene(ring->boundingRect());
            EXPECT_TRUE(around.contains(focused->mapRectToScene(focused->boundingRect())));
            reached << focused->objectName();
        }
    }
    // The first Tab lands on Cancel, then focus alternates.
    EXPECT_EQ(reached.mid(0, 4), QStringList({"alertAction_Cancel", "alertAction_Settings",
                                              "alertAction_Cancel", "alertAction_Settings"}));
    // Forward ended on Settings, so Backtab goes to Cancel and then wraps to Settings; only the
    // first two backward stops are compared.
    EXPECT_EQ(reached.mid(4, 2), QStringList({"alertAction_Cancel", "alertAction_Settings"}));

    // Enter presses the button the keyboard is on, even when it is not the default one.
    stage.press(Qt::Key_Backtab, Qt::ShiftModifier);
    // After the eight presses focus is on Settings, so this extra Backtab puts it on Cancel.
    ASSERT_EQ(stage.quick->activeFocusItem()->objectName(), "alertAction_Cancel");
    // Enter presses the focused Cancel rather than the default Settings.
    stage.press(Qt::Key_Return);
    EXPECT_TRUE(stage.nothingPresented());
    EXPECT_EQ(tapped, QStringList({"Cancel"}));
    runFor(20);
    // A frame after the alert closes, the ring has dropped its target.
    EXPECT_EQ(ring->target(), nullptr) << "the ring went with the alert";
}

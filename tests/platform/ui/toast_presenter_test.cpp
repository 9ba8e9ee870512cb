/*
 * Checks the shared ToastPresenter in three ways. The first test covers where a toast appears,
 * that toastShown announces it, and that it removes itself after its duration. The second covers
 * quick messages replacing one another, and the third where the toast goes when the view has no
 * window. ShownScreen puts a bare ScreenController in a shown window. toastsOn counts a layer's
 * visible children that carry a non-empty message property. The presenter is a single shared
 * object, so its current toast and message are visible to every test in the process.
 */
#include "TestSupport.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ToastPresenter.h"
#include "platform/ui/Window.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace {

// A screen shown in a phone-sized window.
struct ShownScreen {
    std::unique_ptr<Window> window = std::make_unique<Window>();
    std::shared_ptr<ScreenController> screen = ScreenController::create<ScreenController>();

    ShownScreen() {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        drainMainQueue();
    }
};

QList<QQuickItem*> toastsOn(QQuickItem* layer) {
    QList<QQuickItem*> shown;
    // The message filter skips other items the overlay layer holds.
    for (QQuickItem* child : layer->childItems())
        if (child->isVisible() && !child->property("message").toString().isEmpty())
            shown << child;
    return shown;
}

} // namespace

TEST(ToastPresenter, ShowsTheMessageInTheLowerMiddleAboveEverythingAndFadesByItself) {
    ShownScreen shown;
    QStringList announced;
    QObject watch;
    // With watch as the context object, the connection ends when the test returns, so later toasts
    // never reach its captured locals.
    QObject::connect(&ToastPresenter::shared(), &ToastPresenter::toastShown, &watch,
                     [&](QQuickItem* view, const QString& message) {
                         EXPECT_EQ(view, shown.screen->view());
                         announced << message;
                     });

    ToastPresenter::shared().showToast(shown.screen->view(),
                                       QStringLiteral("Text has been copied to clipboard"));
    EXPECT_EQ(announced, QStringList({"Text has been copied to clipboard"}));
    // QPointer turns null once the toast item is deleted, which is how its removal is detected.
    QPointer<QQuickItem> toast = ToastPresenter::shared().currentToast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->parentItem(), shown.window->overlayLayer());
    EXPECT_EQ(ToastPresenter::shared().currentMessage(), "Text has been copied to clipboard");

    const QRectF area = shown.screen->view()->mapRectToScene(shown.screen->view()->boundingRect());
    const QRectF pill = toast->mapRectToScene(toast->boundingRect());
    EXPECT_NEAR(pill.center().x(), area.center().x(), 1.0) << "centred";
    // The pill's top must lie below 60% of the view's height.
    EXPECT_GT(pill.top(), area.top() + area.height() * 0.6) << "in the lower part";
    EXPECT_LT(pill.bottom(), area.bottom()) << "clear of the bottom edge";
    EXPECT_LT(pill.width(), area.width());

    // It goes away without anyone closing it.
    EXPECT_TRUE(waitUntil([&] { return toast.isNull(); }, ToastPresenter::defaultDurationMs + 3000));
    EXPECT_EQ(ToastPresenter::shared().currentToast(), nullptr);
    EXPECT_EQ(ToastPresenter::shared().currentMessage(), "");
}

TEST(ToastPresenter, QuickMessagesReplaceOneAnotherInsteadOfPilingUp) {
    ShownScreen shown;
    for (const char* message :
         {"No Text found", "Edit the capture text", "Text has been copied to clipboard"})
        ToastPresenter::shared().showToast(shown.screen->view(), QString::fromLatin1(message));
    // Lets replaced toasts finish going away before the visible ones are counted.
    drainMainQueue();
    const QList<QQuickItem*> visible = toastsOn(shown.window->overlayLayer());
    ASSERT_EQ(visible.size(), 1);
    EXPECT_EQ(visible.first()->property("message").toString(), "Text has been copied to clipboard");
    EXPECT_EQ(ToastPresenter::shared().currentMessage(), "Text has been copied to clipboard");
}

TEST(ToastPresenter, AViewInNoWindowGetsTheToastOverItself) {
    auto screen = ScreenController::create<ScreenController>();
    ToastPresenter::shared().showToast(screen->view(), QStringLiteral("Saved Successfully"));
    ASSERT_TRUE(ToastPresenter::shared().currentToast());
    // With no window there is no overlay layer, so the view itself is the parent.
    EXPECT_EQ(ToastPresenter::shared().currentToast()->parentItem(), screen->view());
    // A null view is ignored: the current message stays as it was.
    ToastPresenter::shared().showToast(nullptr, QStringLiteral("ignored"));
    EXPECT_EQ(ToastPresenter::shared().currentMessage(), "Saved Successfully");
}

/*
 * Drives one full app-open ad cycle through the launched app offscreen. A text screen is pushed
 * onto the root navigation stack, and the window is minimised so the app moves to the background
 * and asks for an app-open ad for that screen. Restoring the window presents the ad over the
 * stack, and the test checks the foreground console trace in order and that the ad's page visibly
 * covers the screen. Closing the ad must return to the unchanged text screen and load a fresh ad
 * for the same requesting screen.
 */
#include "TestSupport.h"

#include "ads/EngineOpenAds.h"
#include "app/AppDelegate.h"
#include "glyphora/MainStoryboard.h"
#include "platform/adsdk/AdSettings.h"
#include "platform/adsdk/AppOpenAd.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/FullScreenAdViewController.h"
#include "platform/media/Image.h"
#include "platform/runtime/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "scans/text/TextViewController.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <gtest/gtest.h>

// The launched app with the bundled test ads, offscreen: its window minimised and restored over the text
// screen.
TEST(AppOpenRoundTrip, MinimiseAndRestoreShowAnAppOpenAdOverTheTextScreenThenItReloads) {
    TemporaryAppHome home;
    ConsoleRecorder console;
    // A short load delay keeps the first load and the reload after dismissal within the waits
    // below.
    AdSettings::setLoadDelay(std::chrono::milliseconds(20));
    // Registered before launch, so that both the launch and the lookup of "Main" below can find
    // the storyboard.
    registerMainStoryboard();
    Application::shared().launch(AppDelegate::staticMetaObject);
    Window* window = Application::shared().keyWindow();
    ASSERT_TRUE(window);
    auto* navigation = qobject_cast<NavigationController*>(window->rootViewController());
    ASSERT_TRUE(navigation);
    auto text = Storyboard::named(QStringLiteral("Main"))
                    .instantiate<TextViewController>(QStringLiteral("TextViewController"));
    // Loading the view first gives txtView() an item to set the text on before the screen is
    // pushed.
    text->view();
    text->txtView()->setProperty("text", QStringLiteral("Back from the background"));
    text->setSelectImage(Image::fromData("no image"));
    // Pushed without animation, so its appearance waits only on the event loop.
    navigation->pushViewController(text, false);
    ASSERT_TRUE(waitUntil([&] { return text->isAppeared(); }));

    QQuickWindow* quickWindow = window->quickWindow();
    // Cleared so that only the background move's own line is compared.
    console.clear();
    quickWindow->showMinimized();
    ASSERT_TRUE(waitUntil([] { return Application::shared().state() == Application::State::Background; }));
    EXPECT_EQ(console.lines(), QStringList({"app is in Background"}));
    // The background move itself starts the load, and requestController records the screen on top
    // at that moment.
    ASSERT_TRUE(waitUntil([] { return appOpenAd() != nullptr; })) << "the first move loads one";
    EXPECT_EQ(EngineOpenAds::shared().requestController, text);

    console.clear();
    quickWindow->showNormal();
    // The longer limit covers the restore, the foreground handling and the presentation together.
    ASSERT_TRUE(waitUntil([] { return FullScreenAd::screenOnShow() != nullptr; }, 3000));
    FullScreenAdViewController* shown = FullScreenAd::screenOnShow();
    // The ad is presented by the navigation controller rather than pushed, so the text screen
    // stays on top of the stack.
    EXPECT_EQ(shown->presentingViewController(), navigation);
    EXPECT_EQ(navigation->topViewController(), text.get());
    // The expected trace is the foreground line, then the exclusion list with the top screen's
    // class and description, then one check line per exclusion entry against that class, and
    // finally the ready line.
    QStringList expected = {"app is in foreground",
                            "exculdeStringArray[\"SplashVC\", \"FullPagePromoInhouseVC\", "
                            "\"FullScreenAdViewController\", \"FBAudienceNetwork\"] TextViewController " +
                                text->description()};
    for (const QString& entry : openAdExcludeList())
        expected << "controlleritemCheck" + entry + " TextViewController";
    expected << "Ad ready";
    // The launch's splash may still be counting its seconds underneath on a slow run.
    QStringList lines = console.lines();
    // Bare-number lines are dropped, and only the first expected.size() lines are compared, so
    // later lines may follow.
    lines.removeIf([](const QString& line) {
        return QRegularExpression(QStringLiteral("^\\d+$")).match(line).hasMatch();
    });
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    ASSERT_TRUE(waitUntil([&] { return shown->isAppeared(); }));
    EXPECT_TRUE(findItem(shown->view(), "testAdMark")->isVisible());
    const QImage frame = quickWindow->grabWindow();
    ASSERT_FALSE(frame.isNull());
    // Samples one pixel near the top middle, where a grey level under 80 counts as dark.
    EXPECT_LT(qGray(frame.pixel(frame.width() / 2, 40)), 80) << "the ad's dark page covers the text screen";

    // Kept so the next loaded ad can be told apart from the one just shown.
    const std::shared_ptr<AppOpenAd> shownAd = appOpenAd();
    console.clear();
    ASSERT_TRUE(clickItem(findItem(shown->view(), "closeButton")));
    ASSERT_TRUE(waitUntil([] { return FullScreenAd::screenOnShow() == nullptr; }));
    // contains is used because other lines may come with the dismissal.
    EXPECT_TRUE(console.lines().contains(QStringLiteral("fullScreenAdDismissed")));
    EXPECT_EQ(navigation->topViewController(), text.get());
    ASSERT_TRUE(waitUntil([&] { return text->isAppeared(); }));
    // The text set before the minimise is still there after the ad closes.
    EXPECT_EQ(text->txtView()->property("text").toString(), QStringLiteral("Back from the background"));
    // A new ad is loaded for the screen of the latest request.
    ASSERT_TRUE(waitUntil([&] { return appOpenAd() != nullptr && appOpenAd() != shownAd; }));
    EXPECT_EQ(EngineOpenAds::shared().requestController, text);
}

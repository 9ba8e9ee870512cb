// Prints the process's resident memory while a full-screen test ad is presented over a screen and closed
// again, 200 times, offscreen: what stays behind after each cycle shows up as growth.

#include "BenchSupport.h"
#include "platform/adsdk/AdSettings.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/FullScreenAdViewController.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/core/ApplicationDirectories.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>

using namespace Bench;

namespace {

// Does the closing of the ad on show reach its delegate?
class CountingDelegate final : public QObject, public FullScreenContentDelegate {
public:
    // The dismissal count lets cycle tell when a close has reached the delegate.
    void fullScreenAdDismissed(FullScreenAd&) override { ++dismissed; }
    int dismissed = 0;
};

// One load, present and close round. It returns false as soon as a step does not happen within 5
// s, and main then reports the cycle as incomplete.
bool cycle(const std::shared_ptr<ScreenController>& screen, CountingDelegate& delegate) {
    std::shared_ptr<InterstitialAd> ad;
    // The callback fills `ad` through a reference and ignores the error. A null result leaves the
    // wait below to run out.
    InterstitialAd::load(
        QStringLiteral("bench-unit"), AdRequest{},
        [&ad](std::shared_ptr<InterstitialAd> loaded, std::optional<Error>) { ad = loaded; });
    if (!waitFor([&] { return ad != nullptr; }, 5000))
        return false;
    ad->setFullScreenContentDelegate(&delegate);
    ad->present(screen);
    // The view controller on show is read right after present. Null means nothing was shown.
    FullScreenAdViewController* shown = FullScreenAd::screenOnShow();
    if (!shown || !waitFor([&] { return shown->isAppeared(); }, 5000))
        return false;
    // The count before the close is compared, not a fixed number, so one delegate can serve all
    // 200 cycles.
    const int before = delegate.dismissed;
    shown->closeAd();
    return waitFor([&] { return delegate.dismissed == before + 1; }, 5000);
}

} // namespace

int main(int argc, char** argv) {
    // These are set before QGuiApplication is built, so it picks up the offscreen platform and the
    // software renderer.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QTemporaryDir home;
    ApplicationDirectories::setRoot(home.path());
    AdSettings::setLoadDelay(std::chrono::milliseconds(0));

    Window window;
    auto navigation = ScreenController::create<NavigationController>();
    auto screen = ScreenController::create<ScreenController>();
    navigation->setViewControllers({screen});
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    // The condition never holds, so this just runs the event loop for 50 ms before the first
    // reading.
    waitFor([] { return false; }, 50);

    CountingDelegate delegate;
    std::printf("full-screen ad, present + close, offscreen (software renderer)\n");
    std::printf("  before the first ad: %.1f MiB\n", residentMiB());
    QElapsedTimer clock;
    clock.start();
    const int cycles = 200;
    for (int i = 1; i <= cycles; ++i) {
        if (!cycle(screen, delegate)) {
            std::printf("  cycle %d did not complete\n", i);
            return 1;
        }
        // Memory is printed only after cycles 10, 50, 100 and 200.
        if (i == 10 || i == 50 || i == 100 || i == cycles)
            std::printf("  after %3d cycles: %.1f MiB\n", i, residentMiB());
    }
    // The total time is averaged over the cycles. For example, 120000 ms elapsed gives 600 ms per
    // cycle.
    std::printf("  %.0f ms per cycle (two 280 ms transitions each)\n", double(clock.elapsed()) / cycles);
    return 0;
}

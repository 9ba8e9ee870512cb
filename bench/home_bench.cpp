// Measures the home screen with N = 10, 100 and 1,000 saved scans of 12 MP photos: the time from its
// appearance to the first rendered frame that shows the list (and until the first screen's thumbnails are
// in), the frame times while the list scrolls from top to bottom, and the peak memory of that run.
// Offscreen, real scenes, store, files and decodes. Prints figures only.
//
// A long frame is not always the program's doing: a virtual machine now and then stops running its guest
// for tens of milliseconds (the host is busy elsewhere, or slow to serve a memory access), and a frame that
// spans such a stop is long whatever it had to do. A probe thread that only sleeps 1 ms at a time sees the
// stop as a late wake-up; every frame over the goal is listed with how long the probe was held up during
// it, and the worst frame is given both as measured and with those stops taken out.

#include "BenchSupport.h"
#include "app/AppDelegate.h"
#include "glyphora/MainStoryboard.h"
#include "platform/core/ApplicationDirectories.h"
#include "platform/core/Services.h"
#include "platform/media/Image.h"
#include "platform/runtime/Application.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/PersistentContainer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "scans/home/HistoryCell.h"
#include "scans/home/ThumbnailLoader.h"
#include "scans/home/ViewController.h"
#include "scans/store/ScanFolder.h"
#include "scans/store/ScanStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace Bench;

namespace {

// The rating prompt would cover the list; the benchmark is about the list.
class SilentReviewPrompt final : public ReviewPrompt {
public:
    void show(Window&) override {}
    bool isShowing() const override { return false; }
};

// A 12 MP photo of a printed page: paper, lines of text, sensor noise; JPEG at quality 90.
void writePhoto(const QString& path) {
    QImage photo(4032, 3024, QImage::Format_RGB32);
    photo.fill(QColor(232, 226, 214));
    QPainter painter(&photo);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(64);
    painter.setFont(font);
    painter.setPen(QColor(35, 35, 40));
    for (int y = 260; y < 2900; y += 96)
        painter.drawText(
            240, y, QStringLiteral("Redistribution and use in source and binary forms, with or without"));
    painter.end();
    QRandomGenerator random(7);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int n = int(random.bounded(13)) - 6;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + n, 255));
        }
    }
    photo.save(path, "JPEG", 90);
}

using SteadyClock = std::chrono::steady_clock;

double msBetween(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A thread that sleeps 1 ms at a time and notes each wake-up that comes late: it does no work, so while it
// is held up the machine is not running this program, and the main thread waits as well.
class StallProbe final {
public:
    StallProbe() : m_thread([this] { watch(); }) {}
    ~StallProbe() {
        m_stop = true;
        m_thread.join();
    }
    StallProbe(const StallProbe&) = delete;
    StallProbe& operator=(const StallProbe&) = delete;

    // How long the probe was held up between `from` and `to`, in ms.
    double heldUpMs(SteadyClock::time_point from, SteadyClock::time_point to) const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        double held = 0;
        for (const Stall& stall : m_stalls)
            if (stall.to > from && stall.from < to)
                held += msBetween(std::max(stall.from, from), std::min(stall.to, to));
        return held;
    }
    // The stops of at least `minimumMs` between `from` and `to`: how many, and the longest.
    std::pair<int, double> stops(SteadyClock::time_point from, SteadyClock::time_point to,
                                 double minimumMs) const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        int count = 0;
        double longest = 0;
        for (const Stall& stall : m_stalls)
            if (stall.from >= from && stall.to <= to && msBetween(stall.from, stall.to) >= minimumMs) {
                ++count;
                longest = std::max(longest, msBetween(stall.from, stall.to));
            }
        return {count, longest};
    }

private:
    struct Stall {
        SteadyClock::time_point from;
        SteadyClock::time_point to;
    };
    static constexpr auto nap = std::chrono::milliseconds(1);
    // Later than this counts: an idle machine wakes the probe within a few tenths of a millisecond.
    static constexpr auto slack = std::chrono::milliseconds(2);

    void watch() {
        while (!m_stop) {
            const SteadyClock::time_point before = SteadyClock::now();
            std::this_thread::sleep_for(nap);
            const SteadyClock::time_point after = SteadyClock::now();
            if (after - before > nap + slack) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_stalls.push_back({before + nap, after});
            }
        }
    }

    mutable std::mutex m_mutex;
    std::vector<Stall> m_stalls;
    std::atomic<bool> m_stop = false;
    std::thread m_thread; // last: starts once the rest is in place
};

// The goal: no frame over this while scrolling.
constexpr double frameGoalMs = 50.0;

// Runs the main loop until the window has swapped one more frame.
double nextFrameMs(QQuickWindow* window) {
    QElapsedTimer timer;
    timer.start();
    bool swapped = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    window->update();
    while (!swapped && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(connection);
    return double(timer.nsecsElapsed()) / 1e6;
}

void makeScans(int count, const QString& photo) {
    ManagedObjectContext& context = AppDelegate::current()->persistentContainer().viewContext();
    for (int i = 0; i < count; ++i) {
        const QString stamp = QStringLiteral("2024-05-01 %1:%2:%3 PM")
                                  .arg(10 + i / 3600)
                                  .arg((i / 60) % 60, 2, 10, QLatin1Char('0'))
                                  .arg(i % 60, 2, 10, QLatin1Char('0'));
        const QString folder = ScanFolder::newFolderPath(stamp);
        QDir().mkpath(folder);
        // The same photo's bytes for every scan, as a hard link: a real file to list and read.
        if (::link(photo.toLocal8Bit().constData(),
                   (folder + "/" + stamp + ".png").toLocal8Bit().constData()) != 0)
            QFile::copy(photo, folder + "/" + stamp + ".png");
        const auto record = context.insertNewObject(TextModel::entityName);
        const QString text =
            QStringLiteral("Scan %1: Redistribution and use in source and binary forms").arg(i);
        record->setValue(TextModel::fileImage, folder);
        record->setValue(TextModel::headOne, text);
        record->setValue(TextModel::headTwo, QStringLiteral("B"));
        record->setValue(TextModel::textString, text);
        record->setValue(TextModel::fileDate, QStringLiteral("01/05/2024"));
    }
    if (context.save())
        std::fprintf(stderr, "could not save the scans\n");
}

struct LongFrame {
    int index = 0;
    double ms = 0;
    double stalledMs = 0; // how long the stall probe was held up during the frame
};

struct Figures {
    double appearMs = 0;
    double thumbnailsMs = 0;
    int frames = 0;
    double medianMs = 0;
    double p95Ms = 0;
    double worstMs = 0;
    // The worst frame with the time the machine was stopped taken out of each frame.
    double worstOwnMs = 0;
    int over50 = 0;
    // Stops of the machine of 10 ms or more while scrolling, and the longest.
    int stops = 0;
    double longestStopMs = 0;
    std::vector<LongFrame> longFrames;
    double peakMiB = 0;
};

Figures run(int count, const QString& photo, const StallProbe& probe) {
    QTemporaryDir root;
    ApplicationDirectories::setRoot(root.path());
    auto* delegate = new AppDelegate;
    Application::shared().setDelegate(delegate);
    ThumbnailLoader::shared().clear();
    makeScans(count, photo);
    // The store is opened fresh, as at launch, with the scans on disk.
    delete delegate;
    delegate = new AppDelegate;
    Application::shared().setDelegate(delegate);

    Figures figures;
    auto window = std::make_unique<Window>();
    QQuickWindow* quick = window->quickWindow();
    auto navigation = ScreenController::create<NavigationController>();
    auto home = Storyboard::named(QStringLiteral("Main"))
                    .instantiate<ViewController>(QStringLiteral("ViewController"));
    navigation->setViewControllers({home});
    window->setRootViewController(navigation);
    home->view(); // the scene is loaded before the clock starts: the appearance is what is measured
    QCoreApplication::processEvents();
    resetPeakMemory();
    {
        QuietStdout quiet;
        QElapsedTimer clock;
        clock.start();
        window->makeKeyAndVisible(); // viewWillAppear: the history read
        // The first frame that shows rows.
        while (clock.elapsed() < 20000) {
            nextFrameMs(quick);
            if (!home->tblView()->visibleCells().isEmpty())
                break;
        }
        figures.appearMs = double(clock.nsecsElapsed()) / 1e6;
        auto thumbnailsIn = [&] {
            for (TableViewCell* cell : home->tblView()->visibleCells())
                if (static_cast<HistoryCell*>(cell)->isThumbnailPending())
                    return false;
            return true;
        };
        while (!thumbnailsIn() && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        figures.thumbnailsMs = double(clock.nsecsElapsed()) / 1e6;

        // Scroll top to bottom, 80 px a frame (a brisk flick held steady), one frame per step.
        QQuickItem* list = home->tblView()->listView();
        const double bottom = list->property("contentHeight").toDouble() +
                              list->property("bottomMargin").toDouble() - list->height();
        std::vector<std::pair<SteadyClock::time_point, SteadyClock::time_point>> spans;
        const SteadyClock::time_point scrollStart = SteadyClock::now();
        for (double y = 80; y < bottom + 80; y += 80) {
            const SteadyClock::time_point start = SteadyClock::now();
            list->setProperty("contentY", std::min(y, bottom));
            nextFrameMs(quick);
            spans.emplace_back(start, SteadyClock::now());
        }
        const SteadyClock::time_point scrollEnd = SteadyClock::now();
        ThumbnailLoader::shared().waitForDone();
        QCoreApplication::processEvents();
        std::vector<double> frames;
        for (int i = 0; i < int(spans.size()); ++i) {
            const double ms = msBetween(spans[i].first, spans[i].second);
            frames.push_back(ms);
            const double stalled = probe.heldUpMs(spans[i].first, spans[i].second);
            figures.worstOwnMs = std::max(figures.worstOwnMs, ms - stalled);
            if (ms > frameGoalMs)
                figures.longFrames.push_back({i, ms, stalled});
        }
        std::tie(figures.stops, figures.longestStopMs) = probe.stops(scrollStart, scrollEnd, 10.0);
        std::sort(frames.begin(), frames.end());
        figures.frames = int(frames.size());
        figures.medianMs = frames[frames.size() / 2];
        figures.p95Ms = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
        figures.worstMs = frames.back();
        figures.over50 = int(figures.longFrames.size());
    }
    figures.peakMiB = peakMemoryMiB();

    home.reset();
    navigation.reset();
    window.reset();
    drainDeferredDeletes();
    Application::shared().setDelegate(nullptr);
    delete delegate;
    ApplicationDirectories::setRoot({});
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (qgetenv("QT_QUICK_BACKEND").isEmpty())
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    registerMainStoryboard();
    ScopedOverride<ReviewPrompt> silentReviews{std::make_shared<SilentReviewPrompt>()};

    QTemporaryDir photos;
    const QString photo = photos.filePath(QStringLiteral("photo.jpg"));
    writePhoto(photo);
    std::printf(
        "home screen, 12 MP photos (%lld KiB JPEG each), %d decode threads, window 390 x 844 offscreen\n",
        QFileInfo(photo).size() / 1024, std::clamp(QThread::idealThreadCount() / 2, 2, 4));
    {
        // One row's picture: the whole bitmap, as a plain decode builds it, against the row-sized decode.
        QElapsedTimer timer;
        timer.start();
        const QImage full(photo);
        const double fullMs = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        const QImage small = Image::decodeThumbnail(photo, QSize(144, 144));
        const double smallMs = double(timer.nsecsElapsed()) / 1e6;
        std::printf("one row's picture: whole bitmap %.1f ms, %.1f MiB; decoded at the row's size %.1f ms, "
                    "%.1f KiB\n",
                    fullMs, double(full.sizeInBytes()) / (1024 * 1024), smallMs,
                    double(small.sizeInBytes()) / 1024);
    }
    std::printf("frame times in ms; \"own\": each frame less the time the machine was stopped during it "
                "(stops: a probe thread that sleeps 1 ms woke 10 ms or more late)\n");
    std::printf("%6s %10s %11s %7s %7s %6s %7s %9s %7s %6s %9s %9s\n", "scans", "appear ms", "thumbs ms",
                "frames", "median", "p95", "worst", "worst own", ">50 ms", "stops", "longest", "peak MiB");
    const StallProbe probe;
    std::vector<std::pair<int, LongFrame>> longFrames;
    for (const int count : {10, 100, 1000}) {
        const Figures f = run(count, photo, probe);
        std::printf("%6d %10.1f %11.1f %7d %7.1f %6.1f %7.1f %9.1f %7d %6d %9.1f %9.1f\n", count, f.appearMs,
                    f.thumbnailsMs, f.frames, f.medianMs, f.p95Ms, f.worstMs, f.worstOwnMs, f.over50, f.stops,
                    f.longestStopMs, f.peakMiB);
        std::fflush(stdout);
        for (const LongFrame& frame : f.longFrames)
            longFrames.emplace_back(count, frame);
    }
    for (const auto& [count, frame] : longFrames)
        std::printf("over %.0f ms: %d scans, frame %d took %.1f ms, the machine was stopped %.1f ms of it\n",
                    frameGoalMs, count, frame.index, frame.ms, frame.stalledMs);
    return 0;
}

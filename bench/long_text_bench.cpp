// Measures the text screen opening a stored scan with a long text: one unbroken line, ordinary words with no
// line break, and the same words broken every 600 characters, at the sizes given (MB, default 1 2 4). For
// each: the time from the push to the first rendered frame, the CPU time of the process meanwhile (all
// threads), the peak memory, whether the text view holds the text exactly (before and after Edit), and the
// time from the Edit action to the next frame, then from a key typed at the text's start to the next frame
// (the text then checked again). Offscreen, real scene and store. Prints figures only.
//
//   long_text_bench [MB ...]

#include "BenchSupport.h"
#include "app/AppDelegate.h"
#include "glyphora/MainStoryboard.h"
#include "platform/core/ApplicationDirectories.h"
#include "platform/runtime/Application.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/PersistentContainer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "scans/store/ScanStore.h"
#include "scans/text/TextViewController.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

using namespace Bench;

namespace {

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void nextFrame(QQuickWindow* window) {
    QElapsedTimer timer;
    timer.start();
    bool swapped = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    window->update();
    while (!swapped && timer.elapsed() < 600'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(connection);
}

QString unbroken(qsizetype size) {
    return QString(size, QLatin1Char('a'));
}

// Ordinary words, with a line break after every `lineLength` characters or none when it is 0.
QString words(qsizetype size, qsizetype lineLength) {
    static const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog, and then "
                                                   "it reads the printed page once more. ");
    QString text;
    text.reserve(size + size / 500);
    qsizetype sinceBreak = 0;
    while (text.size() < size) {
        const qsizetype take =
            lineLength ? std::min(sentence.size(), lineLength - sinceBreak) : sentence.size();
        text += QStringView(sentence).first(take);
        sinceBreak += take;
        if (lineLength && sinceBreak == lineLength) {
            text += QLatin1Char('\n');
            sinceBreak = 0;
        }
    }
    text.truncate(size);
    return text;
}

struct Figures {
    double shownMs = 0;
    double cpuS = 0;
    double peakMiB = 0;
    bool exact = false;
    double editMs = 0;
    double keyMs = 0;
};

// The item a key typed at the start of the text goes to: the first piece, or the text area.
QQuickItem* startOfText(QQuickItem* textView) {
    QQuickItem* pieces = textView->findChild<QQuickItem*>(QStringLiteral("pieceView"));
    QQuickItem* target = textView->findChild<QQuickItem*>(QStringLiteral("textArea"));
    if (pieces && pieces->isVisible())
        QMetaObject::invokeMethod(pieces, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, target), Q_ARG(int, 0));
    return target;
}

void typeKey(QQuickWindow* window, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendEvent(window, &release);
}

Figures run(const QString& text) {
    QTemporaryDir root;
    ApplicationDirectories::setRoot(root.path());
    auto delegate = std::make_unique<AppDelegate>();
    Application::shared().setDelegate(delegate.get());
    Figures figures;
    {
        QuietStdout quiet;
        saveTextRecord(root.path() + QStringLiteral("/Documents/Pixel_ARCHIVE/DSbench"), text.left(100),
                       QStringLiteral("B"), text, QStringLiteral("01/05/2024"));
        const Result<ManagedObjectList> records =
            delegate->persistentContainer().viewContext().fetch(TextModel::entityName);
        auto window = std::make_unique<Window>();
        auto navigation = ScreenController::create<NavigationController>();
        navigation->setViewControllers({ScreenController::create<ScreenController>()});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        nextFrame(window->quickWindow());
        auto screen = Storyboard::named(QStringLiteral("Main"))
                          .instantiate<TextViewController>(QStringLiteral("TextViewController"));
        screen->view();
        screen->setPerson(records.value().first());
        screen->setFromTbl(true);
        QCoreApplication::processEvents();
        resetPeakMemory();
        const double cpuBefore = cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        navigation->pushViewController(screen, false);
        nextFrame(window->quickWindow());
        figures.shownMs = double(clock.nsecsElapsed()) / 1e6;
        figures.cpuS = cpuSeconds() - cpuBefore;
        figures.peakMiB = peakMemoryMiB();
        figures.exact = screen->txtView()->property("text").toString() == text;
        clock.restart();
        screen->editBtn(nullptr);
        nextFrame(window->quickWindow());
        figures.editMs = double(clock.nsecsElapsed()) / 1e6;
        figures.exact = figures.exact && screen->txtView()->property("text").toString() == text;
        if (QQuickItem* target = startOfText(screen->txtView())) {
            target->forceActiveFocus();
            target->setProperty("cursorPosition", 0);
            clock.restart();
            typeKey(window->quickWindow(), Qt::Key_X, QStringLiteral("x"));
            nextFrame(window->quickWindow());
            figures.keyMs = double(clock.nsecsElapsed()) / 1e6;
            figures.exact =
                figures.exact && screen->txtView()->property("text").toString() == QLatin1Char('x') + text;
        } else {
            figures.exact = false;
        }
        screen.reset();
        navigation.reset();
        window.reset();
        drainDeferredDeletes();
    }
    Application::shared().setDelegate(nullptr);
    delegate.reset();
    ApplicationDirectories::setRoot({});
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    registerMainStoryboard();
    QList<double> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QByteArray(argv[i]).toDouble();
    if (sizes.isEmpty())
        sizes = {1, 2, 4};

    const struct {
        const char* name;
        std::function<QString(qsizetype)> make;
    } kinds[] = {
        {"one unbroken line", unbroken},
        {"words, no line break", [](qsizetype size) { return words(size, 0); }},
        {"words, a break every 600", [](qsizetype size) { return words(size, 600); }},
    };
    std::printf("%-26s %6s %12s %8s %10s %10s %9s %s\n", "text", "MB", "shown (ms)", "CPU (s)", "peak (MiB)",
                "text exact", "Edit (ms)", "key (ms)");
    for (const double mb : sizes)
        for (const auto& kind : kinds) {
            const QString text = kind.make(qsizetype(mb * 1000 * 1000));
            const Figures figures = run(text);
            std::printf("%-26s %6.1f %12.0f %8.2f %10.0f %10s %9.0f %8.1f\n", kind.name, mb, figures.shownMs,
                        figures.cpuS, figures.peakMiB, figures.exact ? "yes" : "NO", figures.editMs,
                        figures.keyMs);
            std::fflush(stdout);
        }
    return 0;
}

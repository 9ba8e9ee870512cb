// Recognises each image given on the command line the way the text screen does (the app's image, one
// recognise-text request on a handler with empty options, top candidates joined with line breaks) and
// prints each text between markers a scorer can read, each time, the median time and the peak memory.
//
//   ocr_bench IMAGE...
//
// The recognition model is loaded before the first image is timed, as the app loads it while its first
// screens show.

#include "platform/core/Process.h"
#include "platform/core/Services.h"
#include "platform/media/Image.h"
#include "platform/vision/ImageRequestHandler.h"
#include "platform/vision/OcrEngine.h"
#include "platform/vision/RecognizeTextRequest.h"
#include "scans/text/PhotoPagePixels.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <sys/resource.h>
#include <vector>

namespace {
// The text the screen would show, or nothing when it would leave its text view unchanged.
std::optional<QString> recognizedText(const QString& path) {
    const std::shared_ptr<Image> image = Image::fromFile(path);
    if (image->size().isEmpty())
        return std::nullopt;
    std::optional<QString> text;
    auto request = std::make_shared<RecognizeTextRequest>(
        [&text](RecognizeTextRequest& finished, std::optional<Error> error) {
            if (error || !finished.results())
                return;
            QStringList lines;
            for (const std::shared_ptr<Observation>& observation : *finished.results()) {
                const auto line = std::dynamic_pointer_cast<RecognizedTextObservation>(observation);
                if (!line)
                    return;
                const QList<RecognizedText> best = line->topCandidates(1);
                if (!best.isEmpty())
                    lines << best.first().string();
            }
            text = lines.join(QLatin1Char('\n'));
        });
    ImageRequestHandler handler(std::make_shared<PhotoPagePixels>(image), QVariantMap());
    if (const std::optional<Error> error = handler.perform({request}))
        QTextStream(stderr) << "Error performing text recognition: " << error->localizedDescription() << '\n';
    return text;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
} // namespace

int main(int argc, char** argv) {
    Process::keepFreedMemoryForReuse(); // as the app runs
    QCoreApplication app(argc, argv);
    const QStringList paths = app.arguments().mid(1);
    if (paths.isEmpty()) {
        QTextStream(stderr) << "usage: ocr_bench IMAGE...\n";
        return 2;
    }
    QTextStream out(stdout);
    Services::get<OcrEngine>()->warmUp();
    std::vector<double> times;
    for (const QString& path : paths) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<QString> text = recognizedText(path);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        times.push_back(ms);
        out << "=== BEGIN " << path << '\n';
        if (text && !text->isEmpty())
            out << *text << '\n';
        out << "=== END " << path << '\n';
        out << "=== TIME " << path << ' ' << QString::number(ms, 'f', 1) << " ms"
            << (text ? "" : " (no bitmap or no result: text unchanged)") << '\n';
        out.flush();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double total = 0;
    for (double ms : times)
        total += ms;
    out << "=== SUMMARY images=" << times.size() << " median_ms=" << QString::number(median(times), 'f', 1)
        << " total_ms=" << QString::number(total, 'f', 1)
        << " peak_rss_mb=" << QString::number(double(usage.ru_maxrss) / 1024.0, 'f', 1) << '\n';
    return 0;
}

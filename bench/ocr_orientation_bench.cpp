// Measures three ways of finding which way up a photographed page stands, on pages prepared as the app
// prepares them (the image decoded as the app decodes it, then grey, scaled and evened out):
//   - Tesseract's orientation and script detection (the "osd" model of Debian's tesseract-ocr-osd);
//   - the count of ascenders and descenders (OcrOrientation::fromLetters, on Leptonica); "?" where it
//     cannot tell, and the page is then taken as upright;
//   - the recogniser's own confidence: the page's lines found in each of the four orientations and its
//     three longest lines read, the orientation read with the highest mean confidence winning;
//   - the app's check: the letter count, and where it cannot tell, the recogniser's confidence on the
//     longest lines, read as the page stands and, only when they read poorly, turned.
// Prints, per image, the clockwise quarter turns each finds and its time, then how many each got right.
// The app's check costs nothing more than the letter count on the pages that count decides.
// The right answer comes from the file name, as the turned samples are named: "_turn90" (turned
// anticlockwise, so one clockwise quarter brings it back), "_turn180", "_turn270"; any other page
// (an upright one, or one whose EXIF tag the image already applied) stands upright.
//
//   ocr_orientation_bench IMAGE...

#include "platform/media/Image.h"
#include "platform/vision/OcrLayout.h"
#include "platform/vision/OcrOrientation.h"
#include "platform/vision/OcrPreprocessor.h"
#include "platform/vision/TesseractEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <algorithm>
#include <dlfcn.h>
#include <vector>

namespace {
struct Finding {
    int quarterTurns = 0;
    double ms = 0;
    QString detail;
};

struct Tally {
    int right = 0;
    std::vector<double> times;
};

int expectedQuarterTurns(const QString& path) {
    const QString name = QFileInfo(path).completeBaseName();
    if (name.endsWith(QLatin1String("_turn90")))
        return 1;
    if (name.endsWith(QLatin1String("_turn180")))
        return 2;
    if (name.endsWith(QLatin1String("_turn270")))
        return 3;
    return 0;
}

double elapsedMs(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

Finding byOrientationModel(tesseract::TessBaseAPI& osd, Pix* page) {
    QElapsedTimer timer;
    timer.start();
    osd.SetImage(page);
    int degrees = 0;
    float confidence = 0;
    const char* script = nullptr;
    float scriptConfidence = 0;
    const bool found = osd.DetectOrientationScript(&degrees, &confidence, &script, &scriptConfidence);
    osd.Clear();
    Finding finding;
    finding.ms = elapsedMs(timer);
    // The model gives the page's turn anticlockwise; undoing it takes as many quarters clockwise.
    finding.quarterTurns = found ? ((360 - degrees) / 90) % 4 : 0;
    finding.detail =
        found ? QStringLiteral("conf %1").arg(double(confidence), 0, 'f', 1) : QStringLiteral("none");
    return finding;
}

Finding byLetterCount(Pix* page) {
    QElapsedTimer timer;
    timer.start();
    Finding finding;
    const OcrOrientation::Finding letters = OcrOrientation::fromLetters(page);
    finding.quarterTurns = letters.quarterTurns;
    finding.ms = elapsedMs(timer);
    finding.detail = letters.sure ? QString() : QStringLiteral("?");
    return finding;
}

double layoutScaleOf(const OcrPreprocessor::Page& prepared) {
    return prepared.letterHeight > 0
               ? std::min(1.0, TesseractEngine::defaultSettings().layoutLetterHeight / prepared.letterHeight)
               : 1.0;
}

Finding byTheAppsCheck(tesseract::TessBaseAPI& recognizer, const OcrPreprocessor::Page& prepared) {
    QElapsedTimer timer;
    timer.start();
    Finding finding;
    finding.quarterTurns =
        OcrOrientation::quarterTurnsToUpright(recognizer, prepared.pix.get(), layoutScaleOf(prepared));
    finding.ms = elapsedMs(timer);
    return finding;
}

Finding byRecognizerConfidence(tesseract::TessBaseAPI& recognizer, const OcrPreprocessor::Page& prepared) {
    QElapsedTimer timer;
    timer.start();
    const double layoutScale = layoutScaleOf(prepared);
    Finding finding;
    double best = 0;
    QStringList means;
    for (int quarter = 0; quarter < 4; ++quarter) {
        PixPointer turned(pixRotateOrth(prepared.pix.get(), quarter));
        recognizer.SetPageSegMode(tesseract::PSM_AUTO);
        std::vector<OcrLayout::Line> lines = OcrLayout::findLines(recognizer, turned.get(), layoutScale);
        const double mean =
            OcrOrientation::meanConfidenceOfLongestLines(recognizer, turned.get(), std::move(lines));
        means << QString::number(mean, 'f', 0);
        if (mean > best) {
            best = mean;
            finding.quarterTurns = quarter;
        }
    }
    finding.ms = elapsedMs(timer);
    finding.detail = means.join(QLatin1Char('/'));
    return finding;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Tesseract's OpenMP teams only spin beside the single thread measured here.
void switchOffOpenMpTeams() {
    using SetLevels = void (*)(int);
    if (const auto setLevels = reinterpret_cast<SetLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels")))
        setLevels(0);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList paths = app.arguments().mid(1);
    QTextStream out(stdout);
    if (paths.isEmpty()) {
        QTextStream(stderr) << "usage: ocr_orientation_bench IMAGE...\n";
        return 2;
    }
    switchOffOpenMpTeams();
    setMsgSeverity(L_SEVERITY_ERROR);
    const QByteArray dataPath = TesseractEngine::defaultDataPath().toUtf8();
    std::vector<std::string> quiet{"debug_file"};
    std::vector<std::string> nowhere{"/dev/null"};
    tesseract::TessBaseAPI osd;
    const bool haveOsd = osd.Init(dataPath.constData(), "osd", tesseract::OEM_TESSERACT_ONLY, nullptr, 0,
                                  &quiet, &nowhere, false) == 0;
    if (haveOsd)
        osd.SetPageSegMode(tesseract::PSM_OSD_ONLY);
    else
        out << "# the osd model is not installed (Debian: tesseract-ocr-osd): its column stays empty\n";
    tesseract::TessBaseAPI recognizer;
    if (recognizer.Init(dataPath.constData(), "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, &quiet, &nowhere,
                        false) != 0) {
        QTextStream(stderr) << "the eng model could not be loaded from " << dataPath << '\n';
        return 1;
    }
    const OcrPreprocessor preprocessor(TesseractEngine::defaultSettings().preparation);

    out << QStringLiteral("%1 %2 | %3 | %4 | %5 | %6\n")
               .arg(QStringLiteral("image"), -36)
               .arg(QStringLiteral("want"))
               .arg(QStringLiteral("osd model: turns ms"), -28)
               .arg(QStringLiteral("letter count: turns ms"), -24)
               .arg(QStringLiteral("the app's check: turns ms"), -26)
               .arg(QStringLiteral("recogniser confidence: turns ms"));
    Tally model, count, apps, confidence;
    int pages = 0;
    for (const QString& path : paths) {
        const std::optional<QImage> bitmap = Image::fromFile(path)->bitmap();
        if (!bitmap)
            continue;
        const OcrPreprocessor::Page page = preprocessor.prepare(BitmapPagePixels(*bitmap));
        if (!page.pix)
            continue;
        ++pages;
        const int want = expectedQuarterTurns(path);
        const auto cell = [want](const Finding& finding, Tally& tally, int width) {
            tally.right += finding.quarterTurns == want ? 1 : 0;
            tally.times.push_back(finding.ms);
            return QStringLiteral("%1%2 %3 %4")
                .arg(finding.quarterTurns)
                .arg(finding.quarterTurns == want ? ' ' : '!')
                .arg(finding.ms, 6, 'f', 1)
                .arg(finding.detail)
                .leftJustified(width);
        };
        const QString byModel =
            haveOsd ? cell(byOrientationModel(osd, page.pix.get()), model, 28) : QString(28, ' ');
        out << QStringLiteral("%1 %2    | %3 | %4 | %5 | %6\n")
                   .arg(QFileInfo(path).fileName(), -36)
                   .arg(want)
                   .arg(byModel)
                   .arg(cell(byLetterCount(page.pix.get()), count, 24))
                   .arg(cell(byTheAppsCheck(recognizer, page), apps, 26))
                   .arg(cell(byRecognizerConfidence(recognizer, page), confidence, 0));
        out.flush();
    }
    out << '\n';
    const auto summary = [&](const char* name, const Tally& tally) {
        out << QStringLiteral("%1 right on %2 of %3 pages, median %4 ms\n")
                   .arg(QLatin1String(name), -24)
                   .arg(tally.right)
                   .arg(pages)
                   .arg(median(tally.times), 0, 'f', 1);
    };
    if (haveOsd)
        summary("osd model", model);
    summary("letter count", count);
    summary("the app's check", apps);
    summary("recogniser confidence", confidence);
    return 0;
}

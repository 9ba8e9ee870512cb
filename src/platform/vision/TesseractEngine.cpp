#include "platform/vision/TesseractEngine.h"

#include "platform/vision/OcrLayout.h"
#include "platform/vision/OcrLineFilter.h"
#include "platform/vision/OcrOrientation.h"

#include <QFileInfo>
#include <QRect>
#include <QThread>
#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <atomic>
#include <dlfcn.h>
#include <system_error>
#include <thread>
#include <vector>

namespace {
using Observations = QList<std::shared_ptr<Observation>>;

Error engineError(RecognitionError code, const QString& description) {
    return Error(code, description);
}

Error recognitionFailed() {
    return engineError(RecognitionError::RecognitionFailed,
                       QStringLiteral("The text in the image could not be recognized."));
}

// Tesseract's own OpenMP teams split each line's network step four ways: twice the processor time for no
// gain in wall time, and next to our recognisers they spin-wait for cores. The setting belongs to the
// calling thread, so every thread that runs a recogniser switches them off (where the runtime is present).
void switchOffOpenMpTeams() {
    using SetLevels = void (*)(int);
    static const auto setLevels =
        reinterpret_cast<SetLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
    if (setLevels)
        setLevels(0);
}

// Tesseract hands out text it allocated; this takes it over as a QString.
QString takeText(char* text) {
    const QString string = text ? QString::fromUtf8(text) : QString();
    delete[] text;
    return string;
}

QString withoutTrailingBreaks(QString line) {
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')) ||
           line.endsWith(QLatin1Char('\f')))
        line.chop(1);
    return line;
}

struct ReadLine {
    std::shared_ptr<Observation> observation;
    QRect box;
};

// The recognised lines of print in reading order: one observation a line, no candidate for a line without
// text. Lines read into grain, shadows or specks of `page` are left out. The recogniser was given the part of
// `page` whose top left corner is `origin`; the boxes are the page's.
std::vector<ReadLine> readLines(tesseract::TessBaseAPI& api, Pix* page, QPoint origin = {}) {
    std::vector<ReadLine> lines;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it)
        return lines;
    do {
        if (it->Empty(tesseract::RIL_TEXTLINE))
            continue;
        const QString text = withoutTrailingBreaks(takeText(it->GetUTF8Text(tesseract::RIL_TEXTLINE)));
        int left = 0, top = 0, right = 0, bottom = 0;
        it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom);
        const QRect box = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).translated(origin);
        QList<RecognizedText> candidates;
        if (!text.trimmed().isEmpty()) {
            if (OcrLineFilter::isNoise(page, box, text))
                continue;
            candidates.append(RecognizedText(text, it->Confidence(tesseract::RIL_TEXTLINE) / 100.0f));
        }
        lines.push_back({std::make_shared<RecognizedTextObservation>(std::move(candidates)), box});
    } while (it->Next(tesseract::RIL_TEXTLINE));
    return lines;
}

// Whether a line read in a piece is one of the lines the piece was made for, rather than a sliver of a
// neighbouring piece's line showing at its edge: most of its height lies on one of them.
bool belongsTo(const QRect& read, const std::vector<QRect>& own) {
    for (const QRect& line : own) {
        const QRect common = read & line;
        if (!common.isEmpty() && common.height() * 2 >= std::min(read.height(), line.height()))
            return true;
    }
    return false;
}
} // namespace

void TesseractEngine::ApiDeleter::operator()(tesseract::TessBaseAPI* api) const {
    api->End();
    delete api;
}

QString TesseractEngine::defaultDataPath() {
    const QString prefix = qEnvironmentVariable("TESSDATA_PREFIX");
    return prefix.isEmpty() ? QStringLiteral("/usr/share/tesseract-ocr/5/tessdata") : prefix;
}

TesseractEngine::Settings TesseractEngine::defaultSettings() {
    return Settings{};
}

TesseractEngine::TesseractEngine(Settings settings)
    : m_settings(std::move(settings)), m_preprocessor(m_settings.preparation) {}

TesseractEngine::~TesseractEngine() = default;

Result<TesseractEngine::ApiPointer> TesseractEngine::loadRecognizer() const {
    const QString modelPath =
        m_settings.dataPath + QLatin1Char('/') + m_settings.language + QLatin1String(".traineddata");
    if (!QFileInfo(modelPath).isReadable())
        return engineError(RecognitionError::ModelUnavailable,
                           QStringLiteral("The text recognition model %1 is missing.").arg(modelPath));
    // Tesseract's own diagnostics would otherwise interleave with the app's console lines.
    std::vector<std::string> names{"debug_file"};
    std::vector<std::string> values{"/dev/null"};
    for (auto it = m_settings.variables.cbegin(); it != m_settings.variables.cend(); ++it) {
        names.push_back(it.key().toStdString());
        values.push_back(it.value().toString().toStdString());
    }
    ApiPointer api(new tesseract::TessBaseAPI);
    const QByteArray dataPath = m_settings.dataPath.toUtf8();
    const QByteArray language = m_settings.language.toUtf8();
    if (api->Init(dataPath.constData(), language.constData(), tesseract::OEM_LSTM_ONLY, nullptr, 0, &names,
                  &values, false) != 0)
        return engineError(
            RecognitionError::ModelUnavailable,
            QStringLiteral("The text recognition model %1 could not be loaded.").arg(modelPath));
    return ApiPointer(std::move(api));
}

std::optional<Error> TesseractEngine::ensureLoaded() {
    if (!m_recognizers.empty())
        return std::nullopt;
    // Leptonica reports harmless findings (no background on an empty page, say) on the error stream.
    setMsgSeverity(L_SEVERITY_ERROR);
    const int count = m_settings.workerCount > 0 ? m_settings.workerCount
                                                 : std::clamp(QThread::idealThreadCount(), 1, maxWorkers);
    std::vector<ApiPointer> recognizers;
    for (int i = 0; i < count; ++i) {
        auto loaded = loadRecognizer();
        if (!loaded.ok())
            return loaded.error();
        recognizers.push_back(std::move(loaded.value()));
    }
    m_recognizers = std::move(recognizers);
    return std::nullopt;
}

void TesseractEngine::warmUp() {
    std::lock_guard lock(m_mutex);
    // A failed load is reported by the first request, which tries again.
    (void)ensureLoaded();
}

Result<Observations> TesseractEngine::recognize(const PagePixels& pixels) {
    if (pixels.size().isEmpty())
        return engineError(RecognitionError::NoPixels, QStringLiteral("The image has no pixels to analyze."));
    std::lock_guard lock(m_mutex);
    switchOffOpenMpTeams();
    if (auto error = ensureLoaded())
        return *error;
    OcrPreprocessor::Page page = m_preprocessor.prepare(pixels);
    if (!page.pix)
        return engineError(RecognitionError::RecognitionFailed,
                           QStringLiteral("The image is too large to prepare for recognition."));
    return m_recognizers.size() > 1 ? recognizeInParts(page) : recognizeWhole(page);
}

double TesseractEngine::layoutScale(const OcrPreprocessor::Page& prepared) const {
    return prepared.letterHeight > 0 ? std::min(1.0, m_settings.layoutLetterHeight / prepared.letterHeight)
                                     : 1.0;
}

Result<Observations> TesseractEngine::recognizeWhole(OcrPreprocessor::Page& prepared) {
    tesseract::TessBaseAPI& api = *m_recognizers.front();
    api.SetPageSegMode(tesseract::PSM_AUTO);
    m_preprocessor.turn(
        prepared, OcrOrientation::quarterTurnsToUpright(api, prepared.pix.get(), layoutScale(prepared)));
    Pix* page = prepared.pix.get();
    api.SetImage(page);
    const bool recognized = api.Recognize(nullptr) == 0;
    Observations lines;
    if (recognized)
        for (ReadLine& line : readLines(api, page))
            lines.append(std::move(line.observation));
    api.Clear();
    if (!recognized)
        return recognitionFailed();
    return lines;
}

Result<Observations> TesseractEngine::recognizeInParts(OcrPreprocessor::Page& prepared) {
    // The first recogniser finds the page's lines (automatic page layout), then all read single blocks.
    // Which way up the page stands is found from its letters meanwhile on another thread, so an upright
    // page waits for nothing; one turned upside down is turned and its lines are found again. When the
    // letters cannot tell, a few of the lines just found are read each way round. A page whose letters
    // are wider than high lies on its side: it is turned first, as lines found across its letters would
    // go to waste.
    tesseract::TessBaseAPI& layout = *m_recognizers.front();
    layout.SetPageSegMode(tesseract::PSM_AUTO);
    OcrOrientation::Finding letters;
    std::thread orienting;
    if (prepared.letterWidth > prepared.letterHeight) {
        m_preprocessor.turn(prepared, OcrOrientation::quarterTurnsToUpright(layout, prepared.pix.get(),
                                                                            layoutScale(prepared)));
        letters.sure = true;
    } else {
        try {
            orienting = std::thread(
                [&letters, page = prepared.pix.get()] { letters = OcrOrientation::fromLetters(page); });
        } catch (const std::system_error&) {
            letters = OcrOrientation::fromLetters(prepared.pix.get());
        }
    }
    std::vector<OcrLayout::Line> lines =
        OcrLayout::findLines(layout, prepared.pix.get(), layoutScale(prepared));
    if (orienting.joinable())
        orienting.join();
    const int quarterTurns =
        letters.sure
            ? letters.quarterTurns
            : OcrOrientation::quarterTurnsByReading(layout, prepared.pix.get(), lines, layoutScale(prepared));
    if (quarterTurns != 0) {
        m_preprocessor.turn(prepared, quarterTurns);
        lines = OcrLayout::findLines(layout, prepared.pix.get(), layoutScale(prepared));
    }
    Pix* page = prepared.pix.get();
    for (ApiPointer& recognizer : m_recognizers)
        recognizer->SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    const int recognizerCount = int(m_recognizers.size());
    const std::vector<OcrLayout::Piece> pieces =
        OcrLayout::pieces(lines, QSize(pixGetWidth(page), pixGetHeight(page)), recognizerCount * 3);
    const int busy = std::min(recognizerCount, int(pieces.size()));
    std::vector<Observations> found(pieces.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    // Each recogniser is given only the piece it reads, cut from the page: Tesseract keeps its own copy of
    // what it is given, and a copy of the whole page each would cost four pages. Cutting only reads the
    // page, which is safe from several threads (its reference count is not, and is left alone).
    auto work = [&](int index) {
        switchOffOpenMpTeams();
        tesseract::TessBaseAPI& api = *m_recognizers[size_t(index)];
        for (size_t i = next++; i < pieces.size(); i = next++) {
            const QRect& area = pieces[i].area;
            Box* box = boxCreate(area.left(), area.top(), area.width(), area.height());
            const PixPointer piece(box ? pixClipRectangle(page, box, nullptr) : nullptr);
            boxDestroy(&box);
            if (!piece) {
                failed = true;
                continue;
            }
            api.SetImage(piece.get());
            if (api.Recognize(nullptr) != 0) {
                failed = true;
                continue;
            }
            for (ReadLine& line : readLines(api, page, area.topLeft()))
                if (belongsTo(line.box, pieces[i].lines))
                    found[i].append(std::move(line.observation));
        }
        api.Clear();
    };
    std::vector<std::thread> helpers;
    try {
        for (int i = 1; i < busy; ++i)
            helpers.emplace_back(work, i);
    } catch (const std::system_error&) {
        // No thread to be had: the recognisers already running take the remaining pieces.
    }
    if (busy > 0)
        work(0);
    for (std::thread& helper : helpers)
        helper.join();
    if (failed)
        return recognitionFailed();
    Observations all;
    for (Observations& part : found)
        all.append(std::move(part));
    return all;
}

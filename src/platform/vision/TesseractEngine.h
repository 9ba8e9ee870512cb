#pragma once

#include "platform/vision/OcrEngine.h"
#include "platform/vision/OcrPreprocessor.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <mutex>
#include <vector>

namespace tesseract {
class TessBaseAPI;
}

// The real recognition engine: Tesseract 5's LSTM recogniser with the English model, loaded once and kept
// for the process, reading photos that Leptonica has cleaned up. The page's lines are found once, then
// several recognisers read parts of the page at the same time. Calls are serialised.
class TesseractEngine final : public OcrEngine {
public:
    struct Settings {
        // Folder holding "<language>.traineddata"; TESSDATA_PREFIX overrides Debian's folder.
        QString dataPath = defaultDataPath();
        QString language = QStringLiteral("eng");
        OcrPreprocessor::Settings preparation;
        // Recognisers reading parts of one page at once; 0 picks one per core, up to maxWorkers.
        // With 1 the whole page goes through Tesseract's own pipeline in one piece.
        int workerCount = 0;
        // Letter height of the smaller copy on which the page's lines are found.
        double layoutLetterHeight = 12;
        // Further Tesseract variables, by name, for every recogniser.
        QVariantMap variables;
    };
    static constexpr int maxWorkers = 4;

    static QString defaultDataPath();
    // The settings the app runs with, chosen by measurement on phone photos.
    static Settings defaultSettings();

    TesseractEngine() : TesseractEngine(defaultSettings()) {}
    explicit TesseractEngine(Settings settings);
    ~TesseractEngine() override;
    Q_DISABLE_COPY_MOVE(TesseractEngine)

    Result<QList<std::shared_ptr<Observation>>> recognize(const PagePixels& pixels) override;
    void warmUp() override;

private:
    struct ApiDeleter {
        void operator()(tesseract::TessBaseAPI* api) const;
    };
    using ApiPointer = std::unique_ptr<tesseract::TessBaseAPI, ApiDeleter>;

    // Loads the model on first use; a failed load is tried again on the next call.
    [[nodiscard]] std::optional<Error> ensureLoaded();
    Result<ApiPointer> loadRecognizer() const;
    // The scale of the copy the lines are found on: its letters have the layout height.
    double layoutScale(const OcrPreprocessor::Page& prepared) const;
    // Both turn the page upright first when its text stands turned.
    Result<QList<std::shared_ptr<Observation>>> recognizeWhole(OcrPreprocessor::Page& page);
    Result<QList<std::shared_ptr<Observation>>> recognizeInParts(OcrPreprocessor::Page& page);

    Settings m_settings;
    OcrPreprocessor m_preprocessor;
    std::mutex m_mutex;
    std::vector<ApiPointer> m_recognizers;
};

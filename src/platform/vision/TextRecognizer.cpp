#include "platform/vision/TextRecognizer.h"

#include "platform/core/DispatchQueue.h"
#include "platform/vision/TesseractEngine.h"

#include <mutex>

namespace {
struct EngineSlot {
    std::mutex mutex;
    std::shared_ptr<OcrEngine> real;
    std::shared_ptr<OcrEngine> replacement;
};

EngineSlot& slot() {
    static EngineSlot instance;
    return instance;
}
} // namespace

std::shared_ptr<OcrEngine> TextRecognizer::engine() {
    EngineSlot& engines = slot();
    std::lock_guard lock(engines.mutex);
    if (engines.replacement)
        return engines.replacement;
    if (!engines.real)
        engines.real = std::make_shared<TesseractEngine>();
    return engines.real;
}

void TextRecognizer::warmUpInBackground() {
    DispatchQueue::global().async([] { engine()->warmUp(); });
}

void TextRecognizer::setEngineForTesting(std::shared_ptr<OcrEngine> engine) {
    EngineSlot& engines = slot();
    std::lock_guard lock(engines.mutex);
    engines.replacement = std::move(engine);
}

/*
 * Supplies Tesseract as the real engine and loads the registered engine's model on a global
 * background queue.
 */
#include "platform/vision/TextRecognizer.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Services.h"
#include "platform/vision/TesseractEngine.h"

std::shared_ptr<OcrEngine> OcrEngine::makeReal() {
    return std::make_shared<TesseractEngine>();
}

void TextRecognizer::warmUpInBackground() {
    DispatchQueue::global().async([] { Services::get<OcrEngine>()->warmUp(); });
}

#pragma once

#include "platform/vision/OcrEngine.h"

#include <memory>

// Holds the one recognition engine of the process: the Tesseract engine is made on first use and kept
// (its model stays loaded for the whole run); tests may put a double in its place.
class TextRecognizer final {
public:
    static std::shared_ptr<OcrEngine> engine();
    // Loads the engine's model on a background worker, so the first scan does not wait for it.
    static void warmUpInBackground();
    // Installs a double for every later request; an empty pointer puts the real engine back.
    static void setEngineForTesting(std::shared_ptr<OcrEngine> engine);
};

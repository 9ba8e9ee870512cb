#pragma once

// Gets the process's recognition engine ready before the first request needs it.
class TextRecognizer final {
public:
    TextRecognizer() = delete;

    // Loads the engine's model on a background worker, so the first scan does not wait for it.
    static void warmUpInBackground();
};

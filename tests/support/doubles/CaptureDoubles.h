#pragma once

#include "platform/core/DispatchQueue.h"
#include "platform/media/CameraDevice.h"
#include "platform/pickers/LibraryFileChooser.h"

#include <QImage>
#include <optional>

// A camera that is there (or not) and takes the photo it was given.
class FakeCamera final : public CameraDevice {
public:
    bool available = true;
    QImage photo;
    int starts = 0;
    bool isAvailable() const override { return available; }
    void start(QObject*) override { ++starts; }
    void stop() override {}
    void capturePhoto(CaptureCompletion done) override {
        DispatchQueue::main().async([done = std::move(done), photo = photo] { done(photo); });
    }
};

// The user's choice of file in the photo library: a path, a cancel (none), or no answer yet.
class FakeChooser final : public LibraryFileChooser {
public:
    std::optional<QString> path;
    bool answers = true;
    int asked = 0;
    void chooseImage(QQuickItem*, Choice done) override {
        ++asked;
        if (answers)
            DispatchQueue::main().async([done = std::move(done), path = path] { done(path); });
    }
};

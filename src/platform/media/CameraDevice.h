#pragma once

#include <QImage>
#include <QtGlobal>
#include <functional>
#include <memory>

class QObject;

// The device's camera as the image picker uses it: whether there is one, its live picture in a viewfinder,
// and a still photo. One real implementation on Qt Multimedia; tests may install a double.
class CameraDevice {
public:
    // The photo; a null image when the capture failed.
    using CaptureCompletion = std::function<void(const QImage& photo)>;

    virtual ~CameraDevice() = default;

    // The Qt Multimedia camera: what Services::get<CameraDevice>() gives every picker unless overridden.
    static std::shared_ptr<CameraDevice> makeReal();

    // Whether the device has a camera at all (none on a build machine: a real state, not an error).
    virtual bool isAvailable() const = 0;
    // Starts the live picture into `viewfinder` (a QML VideoOutput, or null for none).
    virtual void start(QObject* viewfinder) = 0;
    virtual void stop() = 0;
    // Takes one photo; `done` is called once, later, on the main thread.
    virtual void capturePhoto(CaptureCompletion done) = 0;

protected:
    CameraDevice() = default;
    Q_DISABLE_COPY_MOVE(CameraDevice)
};

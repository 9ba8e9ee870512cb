#pragma once

#include "platform/media/CameraDevice.h"

#include <QObject>
#include <memory>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;

// The default camera through Qt Multimedia: a capture session with a viewfinder and a still-image capture.
class QtCameraDevice final : public QObject, public CameraDevice {
    Q_OBJECT
public:
    QtCameraDevice();
    ~QtCameraDevice() override;

    bool isAvailable() const override;
    void start(QObject* viewfinder) override;
    void stop() override;
    void capturePhoto(CaptureCompletion done) override;

private:
    void finishCapture(const QImage& photo);

    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QImageCapture> m_imageCapture;
    CaptureCompletion m_pending;
};

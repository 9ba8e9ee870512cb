/*
 * Drives the default video input through Qt Multimedia. start builds a fresh session, camera and
 * still-image capture and wires their signals, and stop tears them down. capturePhoto holds one
 * pending completion at a time. Every outcome of a capture (a photo, a capture error, a camera
 * error or a stop) ends in finishCapture, which runs the pending completion once with a photo or a
 * null image.
 */
#include "platform/media/QtCameraDevice.h"

#include "platform/core/DispatchQueue.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>

std::shared_ptr<CameraDevice> CameraDevice::makeReal() {
    return std::make_shared<QtCameraDevice>();
}

QtCameraDevice::QtCameraDevice() = default;

// Stopping here runs any pending completion with a null image before the members are destroyed.
QtCameraDevice::~QtCameraDevice() {
    stop();
}

bool QtCameraDevice::isAvailable() const {
    return !QMediaDevices::videoInputs().isEmpty();
}

void QtCameraDevice::start(QObject* viewfinder) {
    if (!isAvailable())
        return;
    // Any previous session is torn down first, so a second start replaces it rather than doubling
    // it, and a capture still pending fails.
    stop();
    m_session = std::make_unique<QMediaCaptureSession>();
    m_camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
    m_imageCapture = std::make_unique<QImageCapture>();
    m_session->setCamera(m_camera.get());
    m_session->setImageCapture(m_imageCapture.get());
    if (viewfinder)
        m_session->setVideoOutput(viewfinder);
    connect(m_imageCapture.get(), &QImageCapture::imageCaptured, this,
            [this](int, const QImage& photo) { finishCapture(photo); });
    connect(m_imageCapture.get(), &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error, const QString&) { finishCapture({}); });
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error, const QString&) {
        if (m_pending)
            finishCapture({});
    });
    m_camera->start();
}

void QtCameraDevice::stop() {
    if (m_camera)
        m_camera->stop();
    m_imageCapture.reset();
    m_camera.reset();
    m_session.reset();
    if (m_pending)
        finishCapture({});
}

void QtCameraDevice::capturePhoto(CaptureCompletion done) {
    if (m_pending || !m_imageCapture || !m_imageCapture->isReadyForCapture()) {
        // Not running or still busy with the last photo: report a failed capture rather than wait forever.
        DispatchQueue::main().async([done = std::move(done)] { done({}); });
        return;
    }
    m_pending = std::move(done);
    m_imageCapture->capture();
}

void QtCameraDevice::finishCapture(const QImage& photo) {
    // The completion is taken out before it runs, so a completion that starts another capture
    // finds nothing pending and is not overwritten.
    CaptureCompletion done = std::move(m_pending);
    m_pending = nullptr;
    if (done)
        done(photo);
}

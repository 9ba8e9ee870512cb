/*
 * Runs the picker screen through three stages. Capture shows the camera viewfinder or waits on the
 * library chooser, Edit shows a reduced preview for cropping, and Done ends it. A picture from
 * either source goes through receive, which delivers at once when editing is off, or else stops
 * the camera and builds the preview. deliver cuts the normalized crop from the full picture and
 * hands both images to the delegate, or dismisses the screen when none is set. Escape steps back
 * from Edit to Capture and cancels from Capture.
 */
#include "platform/pickers/ImagePickerController.h"

#include "platform/core/Services.h"
#include "platform/media/CameraDevice.h"
#include "platform/media/Image.h"
#include "platform/pickers/LibraryFileChooser.h"

#include <QQuickItem>

namespace {
const QUrl pickerScene(QStringLiteral("qrc:/qt/qml/Glyphora/Platform/Pickers/ImagePicker.qml"));
// The crop step shows the picture at most this large; the crop itself is cut from the full picture.
constexpr int previewSide = 1600;

// What the crop step shows: a photo kept as its JPEG is decoded at a reduced scale, never whole.
QImage previewOf(const Image& picture) {
    const QSize size = picture.size();
    const int longest = std::max(size.width(), size.height());
    // A picture that already fits is shown as it is, unscaled.
    if (longest <= previewSide)
        return picture.bitmap().value_or(QImage());
    // This is the smallest scale that still covers previewSide. A 4032-pixel side gives (12800 +
    // 4031) / 4032 = 4, so libjpeg decodes at half size (2016), which is then scaled down to 1600.
    const int eighths = std::clamp((8 * previewSide + longest - 1) / longest, 1, 8);
    const std::optional<QImage> shown = picture.reducedCopy(eighths, false);
    // When no reduced copy comes back, the full bitmap is scaled instead.
    const QImage larger = shown ? *shown : picture.bitmap().value_or(QImage());
    return larger.scaled(previewSide, previewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
} // namespace

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController* picker) {
    picker->dismiss(true);
}

ImagePickerController::ImagePickerController() : ScreenController() {
    setSceneSource(pickerScene);
}

ImagePickerController::~ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(SourceType sourceType) {
    return sourceType == SourceType::Camera ? Services::get<CameraDevice>()->isAvailable() : true;
}

void ImagePickerController::setDelegate(ImagePickerControllerDelegate* delegate, QObject* object) {
    m_delegate = delegate;
    m_delegateObject = object;
}

QString ImagePickerController::stage() const {
    switch (m_stage) {
    case Stage::Edit:
        return QStringLiteral("edit");
    case Stage::Done:
        return QStringLiteral("done");
    case Stage::Capture:
        break;
    }
    // In Capture the name tells which source is in use.
    return isCameraSource() ? QStringLiteral("camera") : QStringLiteral("library");
}

void ImagePickerController::setStage(Stage stage) {
    m_stage = stage;
    emit stageChanged();
}

void ImagePickerController::viewDidAppear(bool) {
    // The source starts only on the first appearance; later appearances keep the current stage.
    if (m_sourceStarted)
        return;
    m_sourceStarted = true;
    startSource();
}

void ImagePickerController::viewWillDisappear(bool) {
    if (isCameraSource())
        Services::get<CameraDevice>()->stop();
}

void ImagePickerController::startSource() {
    m_message.clear();
    if (isCameraSource()) {
        if (!Services::get<CameraDevice>()->isAvailable()) {
            m_message = QStringLiteral("Camera not available");
            emit stageChanged();
            return;
        }
        Services::get<CameraDevice>()->start(outlet("viewfinder"));
        emit stageChanged();
        return;
    }
    // A chooser that is already open is not opened a second time.
    if (m_choosing)
        return;
    m_choosing = true;
    emit stageChanged();
    QPointer<ImagePickerController> self(this);
    // self guards against the controller being destroyed while the chooser is open.
    Services::get<LibraryFileChooser>()->chooseImage(view(), [self](const std::optional<QString>& path) {
        if (!self)
            return;
        self->m_choosing = false;
        if (!path) {
            self->cancel();
            return;
        }
        std::shared_ptr<Image> picture = Image::fromFile(*path);
        // An empty size means the file could not be read as a picture. The stage stays Capture
        // with a message, which lets canRetry offer another try.
        if (picture->size().isEmpty()) {
            self->m_message = QStringLiteral("This file can\u2019t be opened as a picture.");
            emit self->stageChanged();
            return;
        }
        self->receive(std::move(picture));
    });
}

void ImagePickerController::takePicture() {
    if (!isCameraSource() || m_stage != Stage::Capture)
        return;
    QPointer<ImagePickerController> self(this);
    Services::get<CameraDevice>()->capturePhoto([self](const QImage& photo) {
        // A photo that arrives after the stage has moved on, to edit or to done, is dropped.
        if (!self || self->m_stage != Stage::Capture)
            return;
        if (photo.isNull()) {
            self->m_message = QStringLiteral("The photo could not be taken.");
            emit self->stageChanged();
            return;
        }
        self->receive(Image::fromQImage(photo));
    });
}

void ImagePickerController::receive(std::shared_ptr<Image> picture) {
    m_original = std::move(picture);
    m_message.clear();
    if (!m_allowsEditing) {
        // Without editing, the whole picture is the crop.
        deliver(QRectF(0, 0, 1, 1));
        return;
    }
    // The camera stops once a photo is in hand, so the viewfinder does not keep running behind the
    // crop step.
    if (isCameraSource())
        Services::get<CameraDevice>()->stop();
    m_preview = previewOf(*m_original);
    setStage(Stage::Edit);
}

bool ImagePickerController::canRetry() const {
    // Retry is offered only after a failure message in Capture, never while the chooser is open,
    // and for the camera only when one is present.
    return m_stage == Stage::Capture && !m_message.isEmpty() && !m_choosing &&
           (!isCameraSource() || Services::get<CameraDevice>()->isAvailable());
}

void ImagePickerController::retake() {
    if (m_stage != Stage::Edit && !canRetry())
        return;
    // The held picture and preview are dropped before the source starts again.
    m_original.reset();
    m_preview = QImage();
    setStage(Stage::Capture);
    startSource();
}

void ImagePickerController::usePhoto(const QRectF& normalizedCrop) {
    if (m_stage != Stage::Edit)
        return;
    deliver(normalizedCrop);
}

void ImagePickerController::deliver(const QRectF& normalizedCrop) {
    const QRect whole(QPoint(0, 0), m_original->size());
    // Normalized values become pixels: (0.25, 0.5, 0.5, 0.5) on a 4000x3000 picture gives (1000,
    // 1500, 2000, 1500). toAlignedRect rounds outward, and the result is clipped to the picture.
    QRect crop = QRectF(normalizedCrop.x() * whole.width(), normalizedCrop.y() * whole.height(),
                        normalizedCrop.width() * whole.width(), normalizedCrop.height() * whole.height())
                     .toAlignedRect()
                     .intersected(whole);
    // A crop wholly outside the picture falls back to the whole picture.
    if (crop.isEmpty())
        crop = whole;
    const QVariantMap info{
        {originalImageKey, QVariant::fromValue(m_original)},
        {editedImageKey, QVariant::fromValue(crop == whole ? m_original : m_original->cropped(crop))},
        {cropRectKey, crop},
        {mediaTypeKey, imageTypeIdentifier}};
    // Done is set before the delegate runs, so a later cancel or escape does nothing.
    setStage(Stage::Done);
    if (ImagePickerControllerDelegate* receiver = delegate())
        receiver->imagePickerControllerDidFinishPicking(this, info);
    else
        dismiss(true);
}

bool ImagePickerController::performEscape() {
    // In Done the escape is reported as not handled.
    if (m_stage == Stage::Done)
        return false;
    if (m_stage == Stage::Edit)
        retake();
    else
        cancel();
    return true;
}

void ImagePickerController::cancel() {
    // Cancelling twice reports to the delegate only once.
    if (m_stage == Stage::Done)
        return;
    if (isCameraSource())
        Services::get<CameraDevice>()->stop();
    setStage(Stage::Done);
    if (ImagePickerControllerDelegate* receiver = delegate())
        receiver->imagePickerControllerDidCancel(this);
    else
        dismiss(true);
}

#pragma once

#include "platform/ui/ScreenController.h"
#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QVariantMap>

class Image;
class ImagePickerController;

// What an image picker tells the screen that uses it.
class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    // The user picked (and, when editing is allowed, edited) a picture; `info` holds it under the picker's
    // keys.
    virtual void imagePickerControllerDidFinishPicking(ImagePickerController* picker,
                                                       const QVariantMap& info) = 0;
    // The user cancelled. Unless a delegate does otherwise, the picker closes itself.
    virtual void imagePickerControllerDidCancel(ImagePickerController* picker);
};

// A full-screen picker of one picture: from the camera (viewfinder, shutter) or from the photo library (a
// file of the user's pictures), followed, when editing is allowed, by a crop step. The result goes to the
// delegate with the picture as taken and, beside it, the cropped one.
class ImagePickerController final : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pickers are made by the code that shows them")
    Q_PROPERTY(bool camera READ isCameraSource CONSTANT)
    Q_PROPERTY(QString stage READ stage NOTIFY stageChanged)
    Q_PROPERTY(QImage previewImage READ previewImage NOTIFY stageChanged)
    Q_PROPERTY(QSize previewSize READ previewSize NOTIFY stageChanged)
    Q_PROPERTY(QString message READ message NOTIFY stageChanged)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY stageChanged)
    Q_PROPERTY(bool showsCameraControls READ showsCameraControls CONSTANT)
public:
    enum class SourceType { PhotoLibrary = 0, Camera = 1 };

    // The keys of the info dictionary. Both pictures are a std::shared_ptr<Image>: a photo read from a
    // JPEG stays compressed until its pixels are asked for.
    static inline const QString originalImageKey = QStringLiteral("GlyphoraImagePickerOriginalImage");
    static inline const QString editedImageKey = QStringLiteral("GlyphoraImagePickerEditedImage");
    static inline const QString cropRectKey = QStringLiteral("GlyphoraImagePickerCropRect");
    static inline const QString mediaTypeKey = QStringLiteral("GlyphoraImagePickerMediaType");
    // The identifier of the image content type.
    static inline const QString imageTypeIdentifier = QStringLiteral("public.image");

    ~ImagePickerController() override;

    static bool isSourceTypeAvailable(SourceType sourceType);

    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
    // Held weakly; the delegate must be a QObject as well.
    template <typename T> void setDelegate(T* delegate) { setDelegate(delegate, delegate); }
    void setDelegate(ImagePickerControllerDelegate* delegate, QObject* object);
    ImagePickerControllerDelegate* delegate() const { return m_delegateObject ? m_delegate : nullptr; }
    SourceType sourceType() const { return m_sourceType; }
    void setSourceType(SourceType sourceType) { m_sourceType = sourceType; }
    bool showsCameraControls() const { return m_showsCameraControls; }
    void setShowsCameraControls(bool shows) { m_showsCameraControls = shows; }
    const QStringList& mediaTypes() const { return m_mediaTypes; }
    void setMediaTypes(const QStringList& types) { m_mediaTypes = types; }

    bool isCameraSource() const { return m_sourceType == SourceType::Camera; }
    // "camera", "library", "edit" or "done" (the picture went to the delegate).
    QString stage() const;
    QImage previewImage() const { return m_preview; }
    QSize previewSize() const { return m_preview.size(); }
    // What the picker tells the user instead of a picture (no camera, a file that is not a picture).
    QString message() const { return m_message; }
    // Whether the source can be tried again after the message (another file, another photo).
    bool canRetry() const;

    // The user's moves: the shutter, cancel, back from the crop step (to the viewfinder, or to the photo
    // grid), and the crop (a rectangle in fractions of the picture, 0..1) confirmed.
    Q_INVOKABLE void takePicture();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void retake();
    Q_INVOKABLE void usePhoto(const QRectF& normalizedCrop = QRectF(0, 0, 1, 1));

    // Escape: back from the crop step, or else out of the picker.
    bool performEscape() override;

    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

signals:
    void stageChanged();

private:
    friend class ScreenController; // made through ScreenController::create
    ImagePickerController();
    enum class Stage { Capture, Edit, Done };

    void setStage(Stage stage);
    void startSource();
    void receive(std::shared_ptr<Image> picture);
    void deliver(const QRectF& normalizedCrop);

    bool m_allowsEditing = false;
    ImagePickerControllerDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    SourceType m_sourceType = SourceType::PhotoLibrary;
    bool m_showsCameraControls = true;
    QStringList m_mediaTypes{imageTypeIdentifier};

    Stage m_stage = Stage::Capture;
    std::shared_ptr<Image> m_original;
    QImage m_preview;
    QString m_message;
    bool m_sourceStarted = false;
    bool m_choosing = false;
};

#pragma once

#include "platform/core/Error.h"
#include "platform/ui/ScreenController.h"
#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>
#include <memory>
#include <optional>

class HeightConstraint;
class Image;
class ManagedObject;
class RecognizeTextRequest;
class SpeechSynthesizer;

// The text screen: shows the text recognised in a captured image, or the stored text of a reopened scan,
// and lets the user share, edit, copy, translate, hear and save it.
class TextViewController final : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the storyboard")
public:
    ~TextViewController() override;

    // Set-up by the creator before the push: an image to recognise, or a saved scan with fromTbl true.
    const std::shared_ptr<Image>& selectImage() const { return m_selectImage; }
    void setSelectImage(std::shared_ptr<Image> image) { m_selectImage = std::move(image); }
    const std::shared_ptr<ManagedObject>& person() const { return m_person; }
    void setPerson(std::shared_ptr<ManagedObject> record) { m_person = std::move(record); }
    std::optional<bool> fromTbl() const { return m_fromTbl; }
    void setFromTbl(std::optional<bool> fromTable) { m_fromTbl = fromTable; }

    // The one synthesizer that reads this screen's text aloud; it lives exactly as long as the screen.
    SpeechSynthesizer& speechSynthesizer() { return *m_speechSynthesizer; }

    // Outlets.
    QQuickItem* txtView() const { return m_txtView; }
    QQuickItem* adsView() const { return m_adsView; }
    const std::shared_ptr<HeightConstraint>& adsViewHeightConstraint() const {
        return m_adsViewHeightConstraint;
    }

    // Recognises the image synchronously; the text view gets the result later, through the main queue.
    void recognizeText(const std::shared_ptr<Image>& image);
    // The recognition request's completion: joins the lines and posts them to the text view.
    void handleRecognizedText(RecognizeTextRequest& request, const std::optional<Error>& error);

    // The buttons' actions, by their selectors.
    Q_INVOKABLE void saveBtn(QObject* sender);
    Q_INVOKABLE void shareBtn(QObject* sender);
    Q_INVOKABLE void editBtn(QObject* sender);
    Q_INVOKABLE void copyBtn(QObject* sender);
    Q_INVOKABLE void translateBtn(QObject* sender);
    Q_INVOKABLE void readBtn(QObject* sender);
    Q_INVOKABLE void backBtn(QObject* sender);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

protected:
    void connectOutlets() override;

private:
    friend class ScreenController; // made through ScreenController::create
    TextViewController();
    std::shared_ptr<TextViewController> self();
    QString text() const;
    void setText(const QString& text);
    // The empty-text guard: shows "No Text found" and answers false when the text view holds nothing.
    bool hasText();
    void showToast(const QString& message);
    void popWithoutAnimation();
    // Writes the folder, the image and the record of a new scan; false when it stopped before the record.
    bool saveNewScan(const QString& text);

    std::shared_ptr<Image> m_selectImage;
    std::unique_ptr<SpeechSynthesizer> m_speechSynthesizer;
    std::shared_ptr<ManagedObject> m_person;
    std::optional<bool> m_fromTbl = false;
    QPointer<QQuickItem> m_txtView;
    QPointer<QQuickItem> m_adsView;
    std::shared_ptr<HeightConstraint> m_adsViewHeightConstraint;
    // Whether an appearance has put the text in yet; later appearances leave the text view alone.
    bool m_textShown = false;
};

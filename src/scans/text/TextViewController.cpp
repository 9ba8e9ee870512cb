#include "scans/text/TextViewController.h"

#include "ads/ADMobAdaptiveBannerAd.h"
#include "ads/FullAdsCount.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/media/Image.h"
#include "platform/speech/SpeechSynthesizer.h"
#include "platform/store/ManagedObject.h"
#include "platform/ui/HeightConstraint.h"
#include "platform/ui/ItemProperty.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ToastPresenter.h"
#include "platform/vision/ImageRequestHandler.h"
#include "platform/vision/Observation.h"
#include "platform/vision/RecognizeTextRequest.h"
#include "scans/store/ScanStore.h"
#include "scans/text/PhotoPagePixels.h"

#include <QQuickItem>
#include <QStringList>
#include <QTextOption>

namespace {
// Wrapping at word boundaries searches each line's run for a place to break, which for one long unbroken
// run costs time growing with the square of its length (a stored 1 MB line held the screen for a minute).
// A text holding such a run is broken anywhere instead, in time that grows with its length.
constexpr qsizetype longestRunWrappedAtWords = 2000;

bool hasLongUnbrokenRun(const QString& text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > longestRunWrappedAtWords)
            return true;
    }
    return false;
}
} // namespace

TextViewController::TextViewController()
    : ScreenController(), m_speechSynthesizer(std::make_unique<SpeechSynthesizer>()) {}

TextViewController::~TextViewController() = default;

std::shared_ptr<TextViewController> TextViewController::self() {
    return std::static_pointer_cast<TextViewController>(sharedFromThis());
}

void TextViewController::connectOutlets() {
    m_txtView = outlet("txtView");
    m_adsView = outlet("adsView");
    m_adsViewHeightConstraint = std::make_shared<HeightConstraint>(m_adsView);
}

void TextViewController::viewDidLoad() {}

void TextViewController::viewWillAppear(bool) {
    // The text is put in on the first appearance only: the screen appears again whenever a full-screen
    // ad over it closes, and the text view then holds what the user may have edited since.
    if (!m_textShown) {
        m_textShown = true;
        if (m_fromTbl.value_or(false))
            setText(m_person ? recordText(*m_person, TextModel::textString).value_or(QString()) : QString());
        else
            recognizeText(m_selectImage);
    }
    ADMobAdaptiveBannerAd::shared().loadBannerAd(self(), m_adsView, m_adsViewHeightConstraint);
}

void TextViewController::viewDidAppear(bool) {
    applyFullAdsPacing(self());
}

void TextViewController::recognizeText(const std::shared_ptr<Image>& image) {
    if (!image || image->size().isEmpty())
        return;
    ImageRequestHandler handler(std::make_shared<PhotoPagePixels>(image), {});
    auto request = std::make_shared<RecognizeTextRequest>(
        [self = self()](RecognizeTextRequest& finished, std::optional<Error> error) {
            self->handleRecognizedText(finished, error);
        });
    if (const std::optional<Error> error = handler.perform({request}))
        Console::line(QStringLiteral("Error performing text recognition: ") + error->localizedDescription());
}

void TextViewController::handleRecognizedText(RecognizeTextRequest& request,
                                              const std::optional<Error>& error) {
    if (error) {
        Console::line(QStringLiteral("Error recognizing text: ") + error->localizedDescription());
        return;
    }
    if (!request.results())
        return;
    // The results count only as a whole: one finding of another kind and nothing is shown.
    QList<const RecognizedTextObservation*> observations;
    for (const std::shared_ptr<Observation>& result : *request.results()) {
        const auto* observation = dynamic_cast<const RecognizedTextObservation*>(result.get());
        if (!observation)
            return;
        observations << observation;
    }
    QStringList lines;
    for (const RecognizedTextObservation* observation : std::as_const(observations)) {
        const QList<RecognizedText> best = observation->topCandidates(1);
        if (!best.isEmpty())
            lines << best.first().string();
    }
    const QString recognized = lines.join(QLatin1Char('\n'));
    Console::line(QStringLiteral("Recognized Text: ") + recognized);
    DispatchQueue::main().async([self = self(), recognized] { self->setText(recognized); });
}

QString TextViewController::text() const {
    return m_txtView ? m_txtView->property("text").toString() : QString();
}

void TextViewController::setText(const QString& text) {
    if (!m_txtView)
        return;
    setItemProperty(m_txtView, "wrapMode",
                    int(hasLongUnbrokenRun(text) ? QTextOption::WrapAnywhere
                                                 : QTextOption::WrapAtWordBoundaryOrAnywhere));
    setItemProperty(m_txtView, "text", text);
}

bool TextViewController::hasText() {
    if (!text().isEmpty())
        return true;
    showToast(QStringLiteral("No Text found"));
    return false;
}

void TextViewController::showToast(const QString& message) {
    ToastPresenter::shared().showToast(view(), message);
}

void TextViewController::popWithoutAnimation() {
    NavigationController* navigation = navigationController();
    // Only this screen is taken off the stack, never one that came above it.
    if (navigation && navigation->topViewController() == this)
        navigation->popViewController(false);
}

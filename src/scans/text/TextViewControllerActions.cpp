// The text screen's actions on its text: share, edit, copy, translate, read aloud, and back.
#include "platform/ui/ItemProperty.h"
#include "scans/text/TextViewController.h"

#include "app/AppSettings.h"
#include "platform/core/Services.h"
#include "platform/runtime/Application.h"
#include "platform/speech/SpeechSynthesisVoice.h"
#include "platform/speech/SpeechSynthesizer.h"
#include "platform/speech/SpeechUtterance.h"
#include "platform/system/Pasteboard.h"
#include "platform/ui/ActivityViewController.h"
#include "scans/text/TranslationAddress.h"

#include <QQuickItem>

// The share sheet carries the current text of the text view, so any edits the user made are shared
// too.
void TextViewController::shareBtn(QObject* sender) {
    if (!hasText())
        return;
    auto sheet = ActivityViewController::make({text()});
    // The anchoring is done only when the sheet has a popover controller. A sender that is not an
    // item gives a null source view and an empty rect.
    if (PopoverPresentationController* popover = sheet->popoverPresentationController()) {
        auto* button = qobject_cast<QQuickItem*>(sender);
        popover->setSourceView(button);
        popover->setSourceRect(button ? button->boundingRect() : QRectF());
    }
    present(sheet, true);
}

void TextViewController::editBtn(QObject*) {
    if (!hasText())
        return;
    // The text view becomes editable only after the empty-text guard has passed; without the
    // outlet only the toast shows.
    if (txtView())
        setItemProperty(txtView(), "readOnly", false);
    showToast(QStringLiteral("Edit the capture text"));
}

void TextViewController::copyBtn(QObject*) {
    if (!hasText())
        return;
    Services::get<Pasteboard>()->setString(text());
    showToast(QStringLiteral("Text has been copied to clipboard"));
}

void TextViewController::translateBtn(QObject*) {
    if (!hasText())
        return;
    // A host or text that yields no valid strict URL opens nothing and shows no message.
    const QUrl url = TranslationAddress::url(AppSettings::translationHost(), text());
    if (!url.isValid())
        return;
    Application::shared().openUrl(url);
}

void TextViewController::readBtn(QObject*) {
    if (!hasText())
        return;
    SpeechUtterance utterance(text());
    utterance.setVoice(SpeechSynthesisVoice::withLanguage(QStringLiteral("en-US")));
    // The default rate is divided by 2.5; if the default were 0.5, speech would run at 0.2.
    utterance.setRate(SpeechUtterance::defaultSpeechRate() / 2.5f);
    speechSynthesizer().speak(utterance);
}

void TextViewController::backBtn(QObject*) {
    popWithoutAnimation();
}

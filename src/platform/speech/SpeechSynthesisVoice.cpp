/*
 * Makes voices from the engine's preferred voice for a language, keeping the caller's language in
 * the usual BCP 47 case.
 */
#include "platform/speech/SpeechSynthesisVoice.h"

#include "platform/speech/EspeakEngine.h"

#include <QLocale>
#include <QStringList>

namespace {
// "en-us" -> "en-US", "sr-latn-rs" -> "sr-Latn-RS": the usual case of each subtag.
QString bcp47Case(const QString& tag) {
    // Lower-casing first and turning "_" into "-" lets "EN_us" and "en-us" both give "en-US"; the
    // first subtag is never changed after this.
    QStringList parts = tag.toLower().replace(u'_', u'-').split(u'-');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // Later subtags are recased only by length: two letters as a region, four as a script;
        // others, such as "419", stay as they are.
        if (parts[i].size() == 2)
            parts[i] = parts[i].toUpper();
        else if (parts[i].size() == 4)
            parts[i][0] = parts[i][0].toUpper();
    }
    return parts.join(u'-');
}
} // namespace

SpeechSynthesisVoice::SpeechSynthesisVoice(QString language, QString identifier, QString name)
    : m_language(std::move(language)), m_identifier(std::move(identifier)), m_name(std::move(name)) {}

std::optional<SpeechSynthesisVoice> SpeechSynthesisVoice::withLanguage(const QString& languageCode) {
    const std::optional<EspeakEngine::Voice> voice = EspeakEngine::shared().voiceForLanguage(languageCode);
    if (!voice)
        return std::nullopt;
    return SpeechSynthesisVoice(bcp47Case(languageCode.trimmed()), voice->identifier, voice->name);
}

QString SpeechSynthesisVoice::currentLanguageCode() {
    return bcp47Case(QLocale().name());
}

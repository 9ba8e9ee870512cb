#pragma once

#include <QString>
#include <optional>

// A voice that can read text aloud: one of the speech engine's voices and the language it was chosen for.
class SpeechSynthesisVoice final {
public:
    // The engine's preferred voice for a language code such as "en-US" ("en_US" and any case also do);
    // none when the engine has no voice for exactly that language.
    static std::optional<SpeechSynthesisVoice> withLanguage(const QString& languageCode);
    // The user's current language and region, e.g. "en-US".
    static QString currentLanguageCode();

    // The language in BCP 47 form, e.g. "en-US".
    const QString& language() const { return m_language; }
    // The engine's name for the voice, e.g. "gmw/en-US"; what the synthesiser loads.
    const QString& identifier() const { return m_identifier; }
    // A readable name, e.g. "English (America)".
    const QString& name() const { return m_name; }

    friend bool operator==(const SpeechSynthesisVoice&, const SpeechSynthesisVoice&) = default;

private:
    SpeechSynthesisVoice(QString language, QString identifier, QString name);

    QString m_language;
    QString m_identifier;
    QString m_name;
};

/*
 * Reads five deployment settings from the preferences file. Each is a Setting that pairs its key
 * with a shipped default and a check. value() returns the configured text only when it is
 * non-empty and its check returns an empty string, and otherwise returns the default.
 * reportRefusedSettings runs the same checks to log each refused value, so the getters and the
 * report agree on what is refused.
 */
#include "app/AppSettings.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/core/Console.h"
#include "platform/core/WrittenSettings.h"
#include "platform/mail/MailAddress.h"

#include <QUrl>

namespace {
// What a value must be, for its refusal line; empty when the value is fine. Every check takes the value
// whole: a line break or another control character anywhere refuses it.
using Check = QString (*)(const QString&);

struct Setting {
    const char* key;
    // The default is returned as it stands; unmet is never run on it.
    const char* shippedDefault;
    Check unmet;
};

QString oneLine(const QString& value) {
    return WrittenSettings::hasControlCharacter(value) ? QStringLiteral("a single line of text") : QString();
}

QString mailAddress(const QString& value) {
    return MailAddress::isValid(value) ? QString() : QStringLiteral("a mail address");
}

// The part between "//" and the path, query or fragment, as written.
QStringView writtenAuthority(const QString& address) {
    const qsizetype start = address.indexOf(QLatin1String("//"));
    if (start < 0)
        return {};
    const QStringView rest = QStringView(address).mid(start + 2);
    qsizetype end = 0;
    while (end < rest.size() && rest.at(end) != QLatin1Char('/') && rest.at(end) != QLatin1Char('?') &&
           rest.at(end) != QLatin1Char('#'))
        ++end;
    return rest.left(end);
}

QString webAddress(const QString& value) {
    // Strict parsing marks the URL invalid on characters or percent-encodings that tolerant
    // parsing would correct.
    const QUrl url(value, QUrl::StrictMode);
    if (WrittenSettings::hasControlCharacter(value) || !url.isValid() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) ||
        url.host().isEmpty())
        return QStringLiteral("an http or https address");
    // "https://glyphora.app@example.net/x" leads to example.net: a link that reads as another place.
    if (!url.userInfo().isEmpty() || writtenAuthority(value).contains(QLatin1Char('@')))
        return QStringLiteral("an http or https address without a user name");
    return {};
}

const Setting testDevice{"Settings/TestDeviceIdentifier", "205f8d6fc5acc0fffddba3eb70ccd035", oneLine};
const Setting translation{"Settings/TranslationHost", "translate.google.com", oneLine};
const Setting support{"Settings/SupportAddress", "feedback@glyphora.app", mailAddress};
const Setting appStore{"Settings/AppStoreLink", "https://glyphora.app/download", webAddress};
const Setting moreApps{"Settings/MoreAppsLink", "https://glyphora.app/more-apps", webAddress};

// A refused value as one line can show it: control characters become "?".
QString printable(QString text) {
    // Each control character is replaced on its own, so a refused value that holds a line break
    // still prints on one console line.
    for (QChar& c : text)
        if (WrittenSettings::isControlCharacter(c))
            c = QLatin1Char('?');
    return text;
}

QString configured(const Setting& setting) {
    // A new WrittenSettings is built on every read, and nothing is kept between calls here.
    return WrittenSettings(ApplicationDirectories::preferencesFile()).value(QLatin1String(setting.key));
}

QString value(const Setting& setting) {
    const QString configuredValue = configured(setting);
    // A support value of "not-an-address" makes mailAddress return "a mail address". That text is
    // non-empty, so the shipped default is returned.
    if (configuredValue.isEmpty() || !setting.unmet(configuredValue).isEmpty())
        return QString::fromLatin1(setting.shippedDefault);
    return configuredValue;
}
} // namespace

QString AppSettings::testDeviceIdentifier() {
    return value(testDevice);
}

QString AppSettings::translationHost() {
    return value(translation);
}

QString AppSettings::supportAddress() {
    return value(support);
}

QString AppSettings::appStoreLink() {
    return value(appStore);
}

QString AppSettings::moreAppsLink() {
    return value(moreApps);
}

void AppSettings::reportRefusedSettings() {
    for (const Setting* setting : {&testDevice, &translation, &support, &appStore, &moreApps}) {
        const QString configuredValue = configured(*setting);
        // An empty value quietly falls back to the default and is not reported as refused.
        if (configuredValue.isEmpty())
            continue;
        const QString unmet = setting->unmet(configuredValue);
        if (unmet.isEmpty())
            continue;
        Console::line(QStringLiteral("Setting %1 refused: \"%2\" is not %3; using \"%4\"")
                          .arg(QLatin1String(setting->key), printable(configuredValue), unmet,
                               QLatin1String(setting->shippedDefault)));
    }
}

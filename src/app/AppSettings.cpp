#include "app/AppSettings.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/core/Console.h"
#include "platform/mail/MailAddress.h"

#include <QSettings>
#include <QUrl>

namespace {
using Check = bool (*)(const QString&);

struct Setting {
    const char* key;
    const char* shippedDefault;
    Check isValid;
    const char* expected;
};

bool anyValue(const QString&) {
    return true;
}

bool isWebAddress(const QString& value) {
    const QUrl url(value, QUrl::StrictMode);
    return url.isValid() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty();
}

const Setting testDevice{"Settings/TestDeviceIdentifier", "2077ef9a63d2b398840261c8221a0c9b", anyValue, ""};
const Setting translation{"Settings/TranslationHost", "translate.google.com", anyValue, ""};
const Setting support{"Settings/SupportAddress", "feedback@glyphora.app", MailAddress::isValid,
                      "a mail address"};
const Setting appStore{"Settings/AppStoreLink", "https://glyphora.app/download", isWebAddress,
                       "an http or https address"};
const Setting moreApps{"Settings/MoreAppsLink", "https://glyphora.app/more-apps", isWebAddress,
                       "an http or https address"};

// A refused value as one line can show it: control characters become "?".
QString printable(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    return text;
}

QString configured(const Setting& setting) {
    const QSettings settings(ApplicationDirectories::preferencesFile(), QSettings::IniFormat);
    return settings.value(QLatin1String(setting.key)).toString();
}

QString value(const Setting& setting) {
    const QString configuredValue = configured(setting);
    if (configuredValue.isEmpty() || !setting.isValid(configuredValue))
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
    for (const Setting* setting : {&support, &appStore, &moreApps}) {
        const QString configuredValue = configured(*setting);
        if (configuredValue.isEmpty() || setting->isValid(configuredValue))
            continue;
        Console::line(QStringLiteral("Setting %1 refused: \"%2\" is not %3; using \"%4\"")
                          .arg(QLatin1String(setting->key), printable(configuredValue),
                               QLatin1String(setting->expected), QLatin1String(setting->shippedDefault)));
    }
}

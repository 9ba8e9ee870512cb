#include "TestSupport.h"

#include "app/AppSettings.h"
#include "platform/core/ApplicationDirectories.h"

#include <QSettings>
#include <gtest/gtest.h>

TEST(AppSettings, RefusesValuesThatAreNoAddressAndFallsBackToTheShippedOne) {
    struct Case {
        QString key;
        QString configured;
        std::function<QString()> read;
        QString expected;
        QString line; // written at launch, or empty
    };
    const QString supportKey = QStringLiteral("Settings/SupportAddress");
    const QString storeKey = QStringLiteral("Settings/AppStoreLink");
    const QString moreKey = QStringLiteral("Settings/MoreAppsLink");
    const QList<Case> cases{
        {supportKey, {}, AppSettings::supportAddress, QStringLiteral("feedback@glyphora.app"), {}},
        {supportKey,
         QStringLiteral("help@example.org"),
         AppSettings::supportAddress,
         QStringLiteral("help@example.org"),
         {}},
        {supportKey, QStringLiteral("help@example.org\r\nBcc: all@example.org"), AppSettings::supportAddress,
         QStringLiteral("feedback@glyphora.app"),
         QStringLiteral(
             "Setting Settings/SupportAddress refused: \"help@example.org??Bcc: all@example.org\" is "
             "not a mail address; using \"feedback@glyphora.app\"")},
        {supportKey, QStringLiteral("nobody"), AppSettings::supportAddress,
         QStringLiteral("feedback@glyphora.app"),
         QStringLiteral("Setting Settings/SupportAddress refused: \"nobody\" is not a mail address; using "
                        "\"feedback@glyphora.app\"")},
        {storeKey, {}, AppSettings::appStoreLink, QStringLiteral("https://glyphora.app/download"), {}},
        {storeKey,
         QStringLiteral("https://apps.example.org/app/id42"),
         AppSettings::appStoreLink,
         QStringLiteral("https://apps.example.org/app/id42"),
         {}},
        {storeKey, QStringLiteral("javascript:alert(1)"), AppSettings::appStoreLink,
         QStringLiteral("https://glyphora.app/download"),
         QStringLiteral(
             "Setting Settings/AppStoreLink refused: \"javascript:alert(1)\" is not an http or https "
             "address; using \"https://glyphora.app/download\"")},
        {moreKey, {}, AppSettings::moreAppsLink, QStringLiteral("https://glyphora.app/more-apps"), {}},
        {moreKey, QStringLiteral("https://exa mple.org/x"), AppSettings::moreAppsLink,
         QStringLiteral("https://glyphora.app/more-apps"),
         QStringLiteral("Setting Settings/MoreAppsLink refused: \"https://exa mple.org/x\" is not an http or "
                        "https address; using \"https://glyphora.app/more-apps\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured.toStdString());
        TemporaryAppHome home;
        if (!c.configured.isEmpty())
            QSettings(ApplicationDirectories::preferencesFile(), QSettings::IniFormat)
                .setValue(c.key, c.configured);
        ConsoleRecorder console;
        AppSettings::reportRefusedSettings();
        EXPECT_EQ(console.lines(), c.line.isEmpty() ? QStringList() : QStringList{c.line});
        EXPECT_EQ(c.read(), c.expected);
    }
}

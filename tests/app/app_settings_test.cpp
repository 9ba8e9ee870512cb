/*
 * Checks how AppSettings reads its address-like settings from the preferences file. Each accessor
 * returns the configured value only when it passes its check and otherwise returns the shipped
 * default. reportRefusedSettings prints one console line per refused value, naming the key, the
 * value and the default used instead. Each case runs in its own TemporaryAppHome. The last test
 * checks the split between files: the preferences and platform files a person wrote stay
 * byte-identical while UserDefaults writes go to a separate file, which takes over a value from
 * the earlier preferences file.
 */
#include "TestSupport.h"

#include "app/AppSettings.h"
#include "platform/adsdk/AdSettings.h"
#include "platform/core/ApplicationDirectories.h"
#include "platform/core/UserDefaults.h"
#include "platform/pickers/CameraAuthorization.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

TEST(AppSettings, RefusesValuesThatAreNoAddressAndFallsBackToTheShippedOne) {
    // One row: the key, the value written under it (empty writes nothing), the accessor, the
    // result it must give, and the refusal line.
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
    // Rows cover nothing set, which gives the default with no line, and a valid value, which
    // passes. They also cover a line break followed by a header, refused with each control
    // character printed as ?, a word without @, a non-http scheme, and a host containing a space.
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
        // Names a failing row by its value, since several rows share a key.
        SCOPED_TRACE(c.configured.toStdString());
        TemporaryAppHome home;
        // An empty value leaves the file unwritten, so the row tests a missing setting rather than
        // an empty one.
        if (!c.configured.isEmpty())
            QSettings(ApplicationDirectories::preferencesFile(), QSettings::IniFormat)
                .setValue(c.key, c.configured);
        ConsoleRecorder console;
        // The expected list is empty when the row has no refusal, so an accepted or missing value
        // must print nothing at all.
        AppSettings::reportRefusedSettings();
        EXPECT_EQ(console.lines(), c.line.isEmpty() ? QStringList() : QStringList{c.line});
        // Read after the report, and for a refused value it must still give the fallback.
        EXPECT_EQ(c.read(), c.expected);
    }
}

namespace {
// Writes the preferences file as a person types it, byte for byte.
void writePreferences(const QByteArray& text) {
    QFile file(ApplicationDirectories::preferencesFile());
    // ASSERT_TRUE in this void helper returns from the helper only, so the calling test carries on
    // and then fails on its own checks.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Written without QSettings, so the comment line, quoting and escapes reach the file exactly
    // as given, which is what the parsing rows depend on.
    file.write(text);
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives empty bytes, so a comparison against the expected content
    // fails plainly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Values as a person writes them in the file: each is read whole, as written, and every refused one says so.
TEST(AppSettings, ReadsEachValueWholeAsWrittenAndRefusesAloud) {
    struct Case {
        // One row: the raw line placed under [Settings], the accessor, its expected result, and
        // the refusal line.
        QByteArray line; // under [Settings]
        std::function<QString()> read;
        QString expected;
        QString refusal; // the console line at launch, or empty
    };
    // Taken from the expected results: a value with a comma is judged whole, as typed, rather than
    // split. In quoted values, \n and \t become control characters that print as ?. @Rect(...) and
    // @Invalid() are treated as literal text. A user name before @ in a link is refused. A comma
    // in a query string or in the test-device identifier is kept.
    const QList<Case> cases{
        {"SupportAddress=a@b.org, c@d.org", AppSettings::supportAddress, "feedback@glyphora.app",
         "Setting Settings/SupportAddress refused: \"a@b.org, c@d.org\" is not a mail address; using "
         "\"feedback@glyphora.app\""},
        {"SupportAddress=\"feedback@glyphora.app\\n\"", AppSettings::supportAddress, "feedback@glyphora.app",
         "Setting Settings/SupportAddress refused: \"feedback@glyphora.app?\" is not a mail address; using "
         "\"feedback@glyphora.app\""},
        {"SupportAddress=\"\\thelp@example.org\"", AppSettings::supportAddress, "feedback@glyphora.app",
         "Setting Settings/SupportAddress refused: \"?help@example.org\" is not a mail address; using "
         "\"feedback@glyphora.app\""},
        {"AppStoreLink=https://apps.example.org/app?id=42,43",
         AppSettings::appStoreLink,
         "https://apps.example.org/app?id=42,43",
         {}},
        {"AppStoreLink=https://glyphora.app@example.net/x", AppSettings::appStoreLink,
         "https://glyphora.app/download",
         "Setting Settings/AppStoreLink refused: \"https://glyphora.app@example.net/x\" is not an http or "
         "https address without a user name; using \"https://glyphora.app/download\""},
        {"MoreAppsLink=\"https://glyphora.app/more\\n\"", AppSettings::moreAppsLink,
         "https://glyphora.app/more-apps",
         "Setting Settings/MoreAppsLink refused: \"https://glyphora.app/more?\" is not an http or https "
         "address; using \"https://glyphora.app/more-apps\""},
        {"MoreAppsLink=@Rect(1 2 3 4)", AppSettings::moreAppsLink, "https://glyphora.app/more-apps",
         "Setting Settings/MoreAppsLink refused: \"@Rect(1 2 3 4)\" is not an http or https address; using "
         "\"https://glyphora.app/more-apps\""},
        {"TranslationHost=\"translate.example.org\\r\\nX: y\"", AppSettings::translationHost,
         "translate.google.com",
         "Setting Settings/TranslationHost refused: \"translate.example.org??X: y\" is not a single line of "
         "text; using \"translate.google.com\""},
        {"SupportAddress=@Invalid()", AppSettings::supportAddress, "feedback@glyphora.app",
         "Setting Settings/SupportAddress refused: \"@Invalid()\" is not a mail address; using "
         "\"feedback@glyphora.app\""},
        {"TestDeviceIdentifier=ab,cd", AppSettings::testDeviceIdentifier, "ab,cd", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        TemporaryAppHome home;
        // The comment line and the group header mirror a hand-written file, and each row's key
        // then reads as Settings/<key>.
        writePreferences("; written by hand\n[Settings]\n" + c.line + "\n");
        ConsoleRecorder console;
        AppSettings::reportRefusedSettings();
        EXPECT_EQ(console.lines(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(c.read(), c.expected);
    }
}

// The app writes its user defaults and its platform records into files of their own: the files a person
// writes keep every byte and comment; a preferences file of an earlier version keeps working.
TEST(AppSettings, WritingUserDefaultsNeverRewritesTheFilesAPersonWrote) {
    TemporaryAppHome home;
    // Holds an earlier-version counter under [General], a commented [Settings] entry and an
    // unrelated [Mail] group, so any rewrite would show up in the byte comparison.
    const QByteArray preferences = "; my settings\n[General]\nFULLSERVICECOUNT=1\n\n[Settings]\n"
                                   "; where feedback goes\nSupportAddress=help@example.org\n\n[Mail]\n"
                                   "Server=smtp.example.org\n";
    writePreferences(preferences);
    const QString platformFile = home.path() + "/Library/Platform/platform.ini";
    QDir().mkpath(home.path() + "/Library/Platform");
    // The 900 here is read back as AdSettings::loadDelay at the end.
    const QByteArray platform = "; slow ads\n[TestAds]\nLoadDelayMilliseconds=900\n[Privacy]\nCamera=2\n";
    {
        QFile file(platformFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(platform);
    }

    // Read before any write, so the only source is the earlier preferences file.
    EXPECT_EQ(UserDefaults::standard().integer("FULLSERVICECOUNT"), 1) << "read from the earlier file";
    EXPECT_EQ(CameraAuthorization::authorizationStatus(), CameraAuthorization::Status::Denied);
    UserDefaults::standard().setInteger("OPEN_ADS_COUNT", 3);
    UserDefaults::standard().setBoolean("KEY_CONTROLLER_STATE_CHECK", true);
    CameraAuthorization::setAuthorizationStatus(CameraAuthorization::Status::Authorized);

    // Compared after every write, so none of the writes may touch these files.
    EXPECT_EQ(fileBytes(ApplicationDirectories::preferencesFile()), preferences);
    EXPECT_EQ(fileBytes(platformFile), platform);
    const QSettings defaults(ApplicationDirectories::userDefaultsFile(), QSettings::IniFormat);
    // Exactly these three keys, meaning the carried-over counter and the two new writes land here
    // and nothing from the person's groups does.
    EXPECT_EQ(defaults.allKeys(),
              QStringList({"FULLSERVICECOUNT", "KEY_CONTROLLER_STATE_CHECK", "OPEN_ADS_COUNT"}));
    EXPECT_EQ(defaults.value("FULLSERVICECOUNT").toInt(), 1) << "carried over";
    EXPECT_EQ(defaults.value("OPEN_ADS_COUNT").toInt(), 3);
    EXPECT_EQ(UserDefaults::standard().integer("FULLSERVICECOUNT"), 1);
    // The new camera status reads back even though the platform file is unchanged, so it is kept
    // elsewhere.
    EXPECT_EQ(CameraAuthorization::authorizationStatus(), CameraAuthorization::Status::Authorized);
    // Reads from the hand-written files still work after the writes.
    EXPECT_EQ(AppSettings::supportAddress(), "help@example.org");
    EXPECT_EQ(AdSettings::loadDelay(), std::chrono::milliseconds(900));
}

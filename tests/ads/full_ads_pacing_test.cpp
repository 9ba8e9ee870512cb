/*
 * Tests applyFullAdsPacing and the FULLSERVICECOUNT counter kept in the user-defaults INI file.
 * Each event raises the stored count by one and writes its lines. When the new count is above 1,
 * the event sets the count back to 0 and asks the interstitial presenter for an ad. The checks
 * read the file through a fresh QSettings, so they see what was persisted.
 */
#include "AdsFixture.h"

#include "ads/FullAdsCount.h"
#include "platform/core/ApplicationDirectories.h"

#include <QSettings>
#include <optional>

namespace {

// The counter as a fresh reader of the user defaults' file finds it.
std::optional<qint64> storedCount() {
    // A new QSettings on the file reads what was written to disk, not what an open reader still
    // has in memory.
    QSettings fresh(ApplicationDirectories::userDefaultsFile(), QSettings::IniFormat);
    const QVariant value = fresh.value(QStringLiteral("FULLSERVICECOUNT"));
    // A missing key gives nullopt, which the tests keep apart from a stored 0.
    return value.isValid() ? std::optional<qint64>(value.toLongLong()) : std::nullopt;
}

void storeCount(qint64 count) {
    QSettings(ApplicationDirectories::userDefaultsFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("FULLSERVICECOUNT"), count);
}

using FullAdsPacingTest = AdsTest;

// Worked rows: missing or 0 becomes 1 and asks nothing; 1 becomes 2, is then set to 0, and asks.
// -5 becomes -4 without asking. 5000000000 shows that the count is kept as a 64-bit value.
TEST_F(FullAdsPacingTest, OneEventFromEachStoredCount) {
    struct Case {
        std::optional<qint64> before;
        QStringList lines;
        qint64 after;
        bool asks;
    };
    const QList<Case> cases = {
        {std::nullopt, {"dataCheck-1  1 0", "GetFullAdsCount1"}, 1, false},
        {0, {"dataCheck-1  1 0", "GetFullAdsCount1"}, 1, false},
        {1, {"dataCheck-1  2 1", "GetFullAdsCount2", "dataCheck0  0 2"}, 0, true},
        {2, {"dataCheck-1  3 2", "GetFullAdsCount3", "dataCheck0  0 3"}, 0, true},
        {41, {"dataCheck-1  42 41", "GetFullAdsCount42", "dataCheck0  0 42"}, 0, true},
        {-5, {"dataCheck-1  -4 -5", "GetFullAdsCount-4"}, -4, false},
        {5000000000,
         {"dataCheck-1  5000000001 5000000000", "GetFullAdsCount5000000001", "dataCheck0  0 5000000001"},
         0,
         true},
    };
    for (const Case& c : cases) {
        // Rows are labelled by their starting count, since they carry no name.
        SCOPED_TRACE(c.before ? std::to_string(*c.before) : std::string("missing"));
        if (c.before)
            storeCount(*c.before);
        else
            QSettings(ApplicationDirectories::userDefaultsFile(), QSettings::IniFormat)
                .remove(QStringLiteral("FULLSERVICECOUNT"));
        console.clear();
        listener->events.clear();
        const int loadsBefore = int(source->loads.size());
        const auto screen = pushScreen();

        applyFullAdsPacing(screen);

        EXPECT_EQ(console.lines(), c.lines);
        EXPECT_EQ(storedCount(), std::optional<qint64>(c.after));
        EXPECT_EQ(int(source->loads.size()) - loadsBefore, c.asks ? 1 : 0);
        // Only asking rows start a load; the presenter takes the pushed screen and tells the
        // listener that no ad was ready.
        if (c.asks) {
            // No interstitial is held: the request starts a load and reports that none was ready.
            EXPECT_EQ(source->loads.last().adUnitID, AdUnitIdentifier::interstitial);
            EXPECT_EQ(listener->events, QStringList({"onFullAdsFailed Ad not Ready"}));
            EXPECT_EQ(listener->screens.last(), screen);
            EXPECT_EQ(AdsMobFullAds::shared().contoller, screen);
        } else {
            EXPECT_TRUE(listener->events.isEmpty());
        }
        // Pops the screen that this row pushed, so every row starts from the same stack.
        navigation->popViewController(false);
    }
}

TEST_F(FullAdsPacingTest, EverySecondEventAsksAndTheCountSurvivesARestart) {
    QList<bool> asked;
    for (int event = 0; event < 5; ++event) {
        const int loadsBefore = int(source->loads.size());
        // Starting with no count, the counts run 1, 2→0, 1, 2→0, 1, so only the second and fourth
        // events ask.
        applyFullAdsPacing(home);
        asked << (source->loads.size() > loadsBefore);
    }
    EXPECT_EQ(asked, QList<bool>({false, true, false, true, false}));
    // The last event left 1 stored, so a later launch starts from 1.
    EXPECT_EQ(storedCount(), std::optional<qint64>(1));
    // A later launch reads the stored count: its first event already asks.
    const int loadsBefore = int(source->loads.size());
    applyFullAdsPacing(home);
    EXPECT_EQ(int(source->loads.size()), loadsBefore + 1);
}

TEST_F(FullAdsPacingTest, SetAndGetWriteTheirLinesAndStoreTheValue) {
    // setFullAdsCount writes "dataCheck<arg>  <new> <old>". A non-negative argument is stored as
    // given, and a negative one adds one: 7 stores 7, and -3 then turns 7 into 8.
    setFullAdsCount(7);
    setFullAdsCount(-3);
    EXPECT_EQ(getFullAdsCount(), 8);
    EXPECT_EQ(console.lines(), QStringList({"dataCheck7  7 0", "dataCheck-3  8 7", "GetFullAdsCount8"}));
    EXPECT_EQ(storedCount(), std::optional<qint64>(8));
}

} // namespace

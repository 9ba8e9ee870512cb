// Measures the object store against bare SQLite on the same file: open + fetch all, a repeated fetch, the
// home screen's read of N + 1 fetches, insert + save of one record, and peak memory. Prints figures only.

#include "platform/core/ApplicationDirectories.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/PersistentContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Every fetch, insert and SQL statement here works on this one entity.
const QString entity = QStringLiteral("TextModel");

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// On Linux ru_maxrss is the process's peak resident set in KiB. It is read in a child process, so
// each figure covers only that child's work.
long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Text like a scanned page: a few hundred characters of words and line breaks.
QString scanText(QRandomGenerator& random) {
    static const QStringList words = QStringLiteral("the of and to in is that for it as was with be by on "
                                                    "not he this are or his from at which but have an "
                                                    "they you were her she there been one all we their has "
                                                    "would when if so what out up about into them "
                                                    "invoice total receipt page chapter section please note "
                                                    "order number amount date customer account")
                                         .split(QLatin1Char(' '));
    // The target is 250..449 characters. The loop stops once the target is reached, so a text can
    // overrun it by one word and its separator. About one separator in 12 is a newline. The
    // generators are seeded, so the texts repeat from run to run.
    const int length = 250 + int(random.bounded(200));
    QString text;
    while (text.size() < length) {
        text += words[int(random.bounded(words.size()))];
        text += random.bounded(12) == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    return text;
}

// Both ways open this same file, found under the current application root.
QString storePath() {
    return ApplicationDirectories::applicationSupportDirectory() + QStringLiteral("/HistoryData.sqlite");
}

// The load handler exits the process on any error, so callers only ever get a loaded container.
std::unique_ptr<PersistentContainer> openContainer() {
    auto container = std::make_unique<PersistentContainer>(QStringLiteral("HistoryData"));
    container->loadPersistentStores([](const PersistentStoreDescription&, const std::optional<Error>& error) {
        if (error) {
            std::fprintf(stderr, "store failed to load: %s\n", qPrintable(error->debugDescription()));
            std::exit(1);
        }
    });
    return container;
}

// `index` goes into fileImage so each record's path differs; headOne and textString share one
// text.
void fillValues(ManagedObject& object, QRandomGenerator& random, int index) {
    const QString text = scanText(random);
    object.setValue(QStringLiteral("fileImage"),
                    ApplicationDirectories::documentsDirectory() +
                        QStringLiteral("/Pixel_ARCHIVE/DS2024-05-01 14:%1 PM").arg(index));
    object.setValue(QStringLiteral("headOne"), text);
    object.setValue(QStringLiteral("headTwo"), QStringLiteral("B"));
    object.setValue(QStringLiteral("textString"), text);
    object.setValue(QStringLiteral("fileDate"), QStringLiteral("01/05/2024"));
}

// The old file is removed first so each size starts from exactly `count` records, and seed 42
// gives the same content every run. save() returns an error only on failure, so a present value
// exits.
void createStore(int count) {
    QFile::remove(storePath());
    auto container = openContainer();
    QRandomGenerator random(42);
    for (int i = 0; i < count; ++i)
        fillValues(*container->viewContext().insertNewObject(entity), random, i);
    if (container->viewContext().save()) {
        std::fprintf(stderr, "could not fill the store\n");
        std::exit(1);
    }
}

// Only the count is returned; a failed fetch exits the process.
qsizetype fetchCount(ManagedObjectContext& context) {
    Result<ManagedObjectList> records = context.fetch(entity);
    if (!records) {
        std::fprintf(stderr, "fetch failed: %s\n", qPrintable(records.error().debugDescription()));
        std::exit(1);
    }
    return records.value().size();
}

// The same work with bare SQLite: one connection and prepared statements, rows decoded into strings.
struct BareRow {
    // values holds columns 1..5 of the SELECT in order: fileDate, fileImage, headOne, headTwo,
    // textString.
    qint64 id = 0;
    QString values[5];
};

class Bare final {
public:
    // Every statement is prepared once with SQLITE_PREPARE_PERSISTENT and reused across calls.
    // SQLITE_OPEN_NOMUTEX leaves the connection without its own mutex; here only one thread uses
    // it.
    Bare() {
        sqlite3_open_v2(storePath().toUtf8().constData(), &m_connection,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_prepare_v3(
            m_connection,
            "SELECT _id, fileDate, fileImage, headOne, headTwo, textString FROM TextModel ORDER BY _id", -1,
            SQLITE_PREPARE_PERSISTENT, &m_select, nullptr);
        sqlite3_prepare_v3(m_connection,
                           "INSERT INTO TextModel (fileDate, fileImage, headOne, headTwo, textString) VALUES "
                           "(?, ?, ?, ?, ?)",
                           -1, SQLITE_PREPARE_PERSISTENT, &m_insert, nullptr);
        sqlite3_prepare_v3(m_connection, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &m_begin, nullptr);
        sqlite3_prepare_v3(m_connection, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &m_commit, nullptr);
    }
    // Statements are finalized before the connection is closed.
    ~Bare() {
        for (sqlite3_stmt* statement : {m_select, m_insert, m_begin, m_commit})
            sqlite3_finalize(statement);
        sqlite3_close_v2(m_connection);
    }

    std::vector<BareRow> fetchAll() {
        std::vector<BareRow> rows;
        // The text pointer is read before the byte count, the order in which SQLite's count
        // matches that text.
        while (sqlite3_step(m_select) == SQLITE_ROW) {
            BareRow row;
            row.id = sqlite3_column_int64(m_select, 0);
            for (int i = 0; i < 5; ++i)
                row.values[i] =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_select, i + 1)),
                                      sqlite3_column_bytes(m_select, i + 1));
            rows.push_back(std::move(row));
        }
        // The reset lets the next call step from the first row again.
        sqlite3_reset(m_select);
        return rows;
    }

    // The value order matches the INSERT's column list, and the texts mirror fillValues's for the
    // same index.
    void insertOne(QRandomGenerator& random, int index) {
        const QString text = scanText(random);
        const QByteArray values[5] = {QByteArrayLiteral("01/05/2024"),
                                      (ApplicationDirectories::documentsDirectory() +
                                       QStringLiteral("/Pixel_ARCHIVE/DS2024-05-01 14:%1 PM").arg(index))
                                          .toUtf8(),
                                      text.toUtf8(), QByteArrayLiteral("B"), text.toUtf8()};
        // BEGIN IMMEDIATE and COMMIT around the insert make each call one write transaction, and
        // each statement is reset so it can be stepped again. SQLITE_TRANSIENT makes SQLite copy
        // the bound bytes, since `values` ends with the method.
        sqlite3_step(m_begin);
        sqlite3_reset(m_begin);
        for (int i = 0; i < 5; ++i)
            sqlite3_bind_text(m_insert, i + 1, values[i].constData(), int(values[i].size()),
                              SQLITE_TRANSIENT);
        sqlite3_step(m_insert);
        sqlite3_reset(m_insert);
        sqlite3_step(m_commit);
        sqlite3_reset(m_commit);
    }

private:
    sqlite3* m_connection = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
};

// The ratio is ours / bare, so a figure above 1 means the object store took longer.
void printRow(const char* what, double ours, double bare, const char* note = "") {
    std::printf("  %-34s %10.3f ms %10.3f ms %7.2fx %s\n", what, ours, bare, ours / bare, note);
}

// Child process for peak memory: open, fetch all, then the N + 1 read, in one way only.
int peakChild(const char* way, int count) {
    // "none" does neither and prints the peak of an idle process. The bare way reads at most 101
    // times (i runs up to min(count, 100)), while ours does all count + 1.
    if (std::strcmp(way, "ours") == 0) {
        auto container = openContainer();
        for (int i = 0; i <= count; ++i)
            fetchCount(container->viewContext());
    } else if (std::strcmp(way, "bare") == 0) {
        Bare bare;
        std::vector<BareRow> rows;
        for (int i = 0; i <= std::min(count, 100); ++i)
            rows = bare.fetchAll();
    }
    std::printf("%ld\n", peakKiB());
    return 0;
}

// Runs this same program through /proc/<pid>/exe with "--peak", the way, the count and the current
// root, so the child opens the same store. It reads the one number the child prints, and yields 0
// if the pipe fails or no number comes back.
long peakOf(const char* way, int count) {
    const QByteArray command = QStringLiteral("'/proc/%1/exe' --peak %2 %3 '%4'")
                                   .arg(QString::number(getpid()), QString::fromLatin1(way),
                                        QString::number(count), ApplicationDirectories::root())
                                   .toUtf8();
    FILE* pipe = popen(command.constData(), "r");
    long peak = 0;
    if (pipe) {
        if (std::fscanf(pipe, "%ld", &peak) != 1)
            peak = 0;
        pclose(pipe);
    }
    return peak;
}

// Takes the element at size / 2: with 9 runs that is index 4, the middle. For an even count it is
// the upper of the two middle values.
double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs both ways in turn, so that both columns see the same disk and machine noise. Each work returns
// the time it measured itself (tear-down excluded).
template <typename Ours, typename Bare>
std::pair<double, double> interleaved(int runs, Ours ours, Bare bare) {
    // Each run times ours and then bare, so the two columns alternate.
    std::vector<double> oursTimes;
    std::vector<double> bareTimes;
    for (int i = 0; i < runs; ++i) {
        oursTimes.push_back(ours());
        bareTimes.push_back(bare());
    }
    return {median(oursTimes), median(bareTimes)};
}

void measure(int count) {
    createStore(count);
    // Nine runs at 10,000 records and 21 below keep the total time down; both counts are odd, so
    // the median is a single middle value.
    const int runs = count >= 10000 ? 9 : 21;
    std::printf("\nN = %d records (%lld KiB file)\n", count, QFileInfo(storePath()).size() / 1024);
    std::printf("  %-34s %13s %13s %8s\n", "", "object store", "bare SQLite", "ratio");

    const auto [openOurs, openBare] = interleaved(
        runs,
        [] {
            const Clock::time_point start = Clock::now();
            auto container = openContainer();
            fetchCount(container->viewContext());
            return msSince(start);
        },
        [] {
            const Clock::time_point start = Clock::now();
            Bare bare;
            const std::vector<BareRow> rows = bare.fetchAll();
            return msSince(start);
        });
    printRow("open + fetch all", openOurs, openBare);
    // Opening reads the whole file once to check it (a damaged store must stop the app at its first store
    // access, not at some later read); this row shows that cost apart.
    const auto [loadOurs, loadBare] = interleaved(
        runs,
        [] {
            const Clock::time_point start = Clock::now();
            auto container = openContainer();
            return msSince(start);
        },
        [] {
            const Clock::time_point start = Clock::now();
            Bare bare;
            return msSince(start);
        });
    printRow("open alone", loadOurs, loadBare);

    // One Bare is shared by the fetch, N + 1 and insert rows, so those bare times leave out
    // opening and preparing.
    Bare bare;
    std::vector<double> repeatTimes;
    const auto [firstOurs, fetchBare] = interleaved(
        runs,
        [&] {
            // A fresh container each run makes the first fetch the first in its context. The
            // second fetch on the same context goes into repeatTimes, which ends with one entry
            // per run.
            auto container = openContainer();
            Clock::time_point start = Clock::now();
            fetchCount(container->viewContext());
            const double first = msSince(start);
            start = Clock::now();
            fetchCount(container->viewContext());
            repeatTimes.push_back(msSince(start));
            return first;
        },
        [&] {
            const Clock::time_point start = Clock::now();
            const std::vector<BareRow> rows = bare.fetchAll();
            return msSince(start);
        });
    printRow("fetch all (first in a context)", firstOurs, fetchBare);
    printRow("fetch all (repeated)", median(repeatTimes), fetchBare);

    // Bare SQLite re-reads every row each time; at 10,000 records its N + 1 reads would take minutes, so
    // they are timed over 101 reads and scaled.
    const int bareReads = count >= 10000 ? 101 : count + 1;
    const auto [patternOurs, patternBare] = interleaved(
        count >= 10000 ? 3 : 5,
        [count] {
            auto container = openContainer();
            const Clock::time_point start = Clock::now();
            for (int i = 0; i <= count; ++i)
                fetchCount(container->viewContext());
            return msSince(start);
        },
        [&] {
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < bareReads; ++i)
                bare.fetchAll();
            // At 10,000 records, 101 reads taking t ms are reported as t * 10,001 / 101, about 99
            // t.
            return msSince(start) * double(count + 1) / double(bareReads);
        });
    printRow("N + 1 fetches of all records", patternOurs, patternBare,
             count >= 10000 ? "(bare: scaled from 101 reads)" : "");

    // Both lambdas increment the same `index`, starting from count, so fileImage names never
    // repeat an existing record's. The container is opened and fetched once before any timed
    // insert.
    QRandomGenerator random(7);
    auto container = openContainer();
    fetchCount(container->viewContext());
    int index = count;
    const auto [insertOurs, insertBare] = interleaved(
        runs,
        [&] {
            const Clock::time_point start = Clock::now();
            fillValues(*container->viewContext().insertNewObject(entity), random, ++index);
            if (const std::optional<Error> failed = container->viewContext().save())
                qFatal("The store refused a save: %s", qPrintable(failed->description));
            return msSince(start);
        },
        [&] {
            const Clock::time_point start = Clock::now();
            bare.insertOne(random, ++index);
            return msSince(start);
        });
    printRow("insert + save one record", insertOurs, insertBare);

    // Three separate child processes. The "none" figure is the baseline the other two are shown
    // above.
    const long idle = peakOf("none", count);
    const long ours = peakOf("ours", count);
    const long bareKiB = peakOf("bare", count);
    std::printf("  %-34s %9ld KiB %9ld KiB %7.2fx (idle process %ld KiB; above idle %ld vs %ld KiB)\n",
                "peak memory (open, fetch, N + 1)", ours, bareKiB, double(ours) / double(bareKiB), idle,
                ours - idle, bareKiB - idle);
}
} // namespace

int main(int argc, char** argv) {
    // Child mode: argv is --peak, way, count, root. The root is set before peakChild so that
    // storePath() points at the parent's file.
    if (argc == 5 && std::strcmp(argv[1], "--peak") == 0) {
        ApplicationDirectories::setRoot(QString::fromLocal8Bit(argv[4]));
        return peakChild(argv[2], std::atoi(argv[3]));
    }
    QTemporaryDir root;
    std::printf("Object store benchmark (SQLite %s); medians; the same file for both columns.\n",
                sqlite3_libversion());
    for (int count : {100, 1000, 10000}) {
        // Each size gets its own directory under the temporary root, so the three stores never
        // share a file.
        ApplicationDirectories::setRoot(root.path() + QStringLiteral("/n%1").arg(count));
        measure(count);
    }
    ApplicationDirectories::setRoot({});
    return 0;
}

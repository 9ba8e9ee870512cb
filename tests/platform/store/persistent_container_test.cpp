/*
 * Checks that records of one entity survive a round trip through a named container's store file,
 * and how refused or damaged files are handled. Loading creates or opens the file under the
 * application support directory. A context inserts, edits, deletes and fetches records, and save
 * writes the pending changes. Helpers load a container and fail the test on any load error, fetch
 * every record, and reduce records to their headOne values, so tests compare lists of heads in
 * fetch order. A raw sqlite connection plays another writer, and the later tests check that each
 * refused store file is left byte for byte as found.
 */
#include "TestSupport.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/PersistentContainer.h"
#include "platform/store/PersistentStore.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// The container named HistoryData must load a model with this entity. The first test checks that
// it exists and has five attributes.
const QString entity = QStringLiteral("TextModel");

QString storePath() {
    // Must equal the path the container reports for its store. loadedContainer checks this on
    // every load, so a change to the container's file naming shows up there first.
    return ApplicationDirectories::applicationSupportDirectory() + QStringLiteral("/HistoryData.sqlite");
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing file compares equal to an
    // empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // An ASSERT inside a void helper returns only from the helper, not from the calling test. The
    // failure is still recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Truncate makes the new bytes replace the whole file, even when the old content was longer.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A loaded container; the test fails when the store does not load.
std::unique_ptr<PersistentContainer> loadedContainer() {
    auto container = std::make_unique<PersistentContainer>(QStringLiteral("HistoryData"));
    // Counts completion calls. The check after the call shows the completion runs before
    // loadPersistentStores returns, and exactly once for a single store.
    int calls = 0;
    container->loadPersistentStores(
        [&](const PersistentStoreDescription& description, const std::optional<Error>& error) {
            ++calls;
            EXPECT_EQ(description.path, storePath());
            // The streamed message is evaluated only when the expectation fails, so error is
            // dereferenced only when it holds a value.
            EXPECT_FALSE(error.has_value()) << qPrintable(error->debugDescription());
        });
    EXPECT_EQ(calls, 1);
    return container;
}

// The load error of the store file as it stands, or none.
std::optional<Error> loadError() {
    // A fresh container each time, destroyed on return, so it reports what the file on disk yields
    // at this moment.
    PersistentContainer container(QStringLiteral("HistoryData"));
    std::optional<Error> result;
    container.loadPersistentStores(
        [&](const PersistentStoreDescription&, const std::optional<Error>& error) { result = error; });
    return result;
}

ManagedObjectList fetchAll(ManagedObjectContext& context) {
    Result<ManagedObjectList> fetched = context.fetch(entity);
    // The ternary calls error() only on a failed result.
    EXPECT_TRUE(fetched.ok()) << qPrintable(fetched.ok() ? QString() : fetched.error().debugDescription());
    // On failure this returns an empty list, so headsOf still works and the mismatch shows up in
    // the test's own comparison.
    return fetched.ok() ? fetched.value() : ManagedObjectList();
}

QStringList headsOf(const ManagedObjectList& objects) {
    QStringList heads;
    for (const auto& object : objects)
        heads << object->value(QStringLiteral("headOne")).toString();
    return heads;
}

std::shared_ptr<ManagedObject> insert(ManagedObjectContext& context, const QString& head) {
    auto object = context.insertNewObject(entity);
    object->setValue(QStringLiteral("headOne"), head);
    // The embedded newline checks that multi-line text survives storage unchanged.
    object->setValue(QStringLiteral("textString"), head + QStringLiteral(" text\nwith a second line"));
    object->setValue(QStringLiteral("fileImage"), QStringLiteral("/docs/Pixel_ARCHIVE/DS") + head);
    return object;
}

// A second connection on the store file, for what another writer would do.
class SecondConnection final {
public:
    SecondConnection() {
        // Opened without the create flag, so this only attaches to a store file that already
        // exists. The return code is not checked.
        sqlite3_open_v2(storePath().toUtf8().constData(), &m_connection, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~SecondConnection() { sqlite3_close_v2(m_connection); }
    // sqlite3_exec runs semicolon-separated statements in order and stops at the first one that
    // fails, returning its code.
    int exec(const char* sql) { return sqlite3_exec(m_connection, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* m_connection = nullptr;
};

class PersistentContainerTest : public ::testing::Test {
protected:
    // Held for the whole test, so every test in this fixture gets its own home and its own store
    // file.
    TemporaryAppHome home;
};
} // namespace

TEST_F(PersistentContainerTest, NewStoreIsEmptyAndLivesInApplicationSupport) {
    auto container = loadedContainer();
    EXPECT_TRUE(fetchAll(container->viewContext()).isEmpty());
    // A freshly loaded context has nothing pending.
    EXPECT_FALSE(container->viewContext().hasChanges());
    EXPECT_TRUE(QFileInfo(storePath()).isFile());
    ASSERT_TRUE(container->managedObjectModel().entity(entity));
    // The count is taken from the loaded model, not from the file.
    EXPECT_EQ(container->managedObjectModel().entity(entity)->attributes().size(), 5);
}

TEST_F(PersistentContainerTest, SavedChangesReachANewContainerOnTheSameFile) {
    {
        auto container = loadedContainer();
        ManagedObjectContext& context = container->viewContext();
        insert(context, QStringLiteral("one"));
        auto two = insert(context, QStringLiteral("two"));
        // The non-ASCII head checks the text round trip beyond Latin-1.
        auto three = insert(context, QStringLiteral("three \u00e9\u4e2d"));
        three->setValue(QStringLiteral("fileImage"), QVariant()); // absent stays absent
        ASSERT_FALSE(context.save().has_value());

        two->setValue(QStringLiteral("headOne"), QStringLiteral("two, edited"));
        // fileDate is stored as text exactly as given and comes back the same.
        two->setValue(QStringLiteral("fileDate"), QStringLiteral("2024-05-01 14:03:22 PM"));
        // Fetch returns records in insertion order, so this deletes "one".
        context.deleteObject(fetchAll(context).first());
        insert(context, QStringLiteral("four"));
        ASSERT_FALSE(context.save().has_value());
        EXPECT_FALSE(context.hasChanges());
    }
    auto reopened = loadedContainer();
    const ManagedObjectList records = fetchAll(reopened->viewContext());
    // "two" keeps its place after the edit, and "four", inserted in the second save, comes last.
    EXPECT_EQ(headsOf(records), (QStringList{"two, edited", "three \u00e9\u4e2d", "four"}));
    EXPECT_EQ(records[0]->value(QStringLiteral("fileDate")).toString(),
              QStringLiteral("2024-05-01 14:03:22 PM"));
    EXPECT_EQ(records[0]->value(QStringLiteral("textString")).toString(),
              QStringLiteral("two text\nwith a second line"));
    EXPECT_FALSE(records[1]->value(QStringLiteral("fileImage")).isValid());
    // An attribute that was never set reads back as invalid after a reload.
    EXPECT_FALSE(records[2]->value(QStringLiteral("headTwo")).isValid());
    EXPECT_EQ(records[2]->entityName(), entity);
}

TEST_F(PersistentContainerTest, OneObjectPerRecordWithinAContext) {
    auto container = loadedContainer();
    ManagedObjectContext& context = container->viewContext();
    auto inserted = insert(context, QStringLiteral("a"));
    ASSERT_FALSE(context.save().has_value());
    const ManagedObjectList first = fetchAll(context);
    const ManagedObjectList second = fetchAll(context);
    ASSERT_EQ(first.size(), 1);
    // Within one context a fetch hands back the same shared object that insertNewObject created,
    // not a copy.
    EXPECT_EQ(first[0], inserted);
    EXPECT_EQ(second[0], inserted);

    // A fresh context reads the record into an object of its own, then keeps handing out that one.
    auto other = loadedContainer();
    const ManagedObjectList fromOther = fetchAll(other->viewContext());
    ASSERT_EQ(fromOther.size(), 1);
    EXPECT_NE(fromOther[0], inserted);
    // A second fetch in the other context returns its cached object again.
    EXPECT_EQ(fetchAll(other->viewContext())[0], fromOther[0]);
    EXPECT_TRUE(other->viewContext().contains(*fromOther[0]));
    EXPECT_FALSE(other->viewContext().contains(*inserted));
}

TEST_F(PersistentContainerTest, PendingInsertsShowAndPendingDeletionsHideBeforeTheSave) {
    auto container = loadedContainer();
    ManagedObjectContext& context = container->viewContext();
    auto kept = insert(context, QStringLiteral("kept"));
    auto doomed = insert(context, QStringLiteral("doomed"));
    ASSERT_FALSE(context.save().has_value());

    auto added = insert(context, QStringLiteral("added"));
    auto dropped = insert(context, QStringLiteral("dropped"));
    context.deleteObject(doomed);
    context.deleteObject(dropped);
    // Before the save, fetch adds pending inserts and hides pending deletions. "dropped" was
    // inserted and deleted before any save, so it never reaches the file.
    EXPECT_EQ(headsOf(fetchAll(context)), (QStringList{"kept", "added"}));
    EXPECT_TRUE(added->isInserted());
    EXPECT_TRUE(doomed->isDeleted());
    EXPECT_TRUE(dropped->isDeleted());
    // A separate container sees only what has already been saved.
    EXPECT_EQ(headsOf(fetchAll(loadedContainer()->viewContext())), (QStringList{"kept", "doomed"}));

    ASSERT_FALSE(context.save().has_value());
    EXPECT_EQ(headsOf(fetchAll(context)), (QStringList{"kept", "added"}));
    EXPECT_EQ(headsOf(fetchAll(loadedContainer()->viewContext())), (QStringList{"kept", "added"}));
    // The caller may still hold a deleted record: it stays readable and is no longer the context's.
    EXPECT_EQ(doomed->value(QStringLiteral("headOne")).toString(), QStringLiteral("doomed"));
    // After the save the context no longer tracks the deleted object, although the caller's
    // pointer still reads its values.
    EXPECT_FALSE(context.contains(*doomed));
}

TEST_F(PersistentContainerTest, FailedSaveWritesNothingAndKeepsTheChangesPending) {
    auto container = loadedContainer();
    ManagedObjectContext& context = container->viewContext();
    auto first = insert(context, QStringLiteral("first"));
    ASSERT_FALSE(context.save().has_value());

    first->setValue(QStringLiteral("headOne"), QStringLiteral("first, edited"));
    insert(context, QStringLiteral("second"));
    {
        SecondConnection locker;
        // BEGIN IMMEDIATE takes the write lock. Reads still work, which is why fetchAll below
        // succeeds while save fails busy.
        ASSERT_EQ(locker.exec("BEGIN IMMEDIATE"), SQLITE_OK); // another writer: reads go on, writes wait
        const std::optional<Error> failure = context.save();
        ASSERT_TRUE(failure.has_value());
        // The sqlite result code comes back in userInfo under the key NSSQLiteErrorDomain.
        EXPECT_EQ(failure->userInfo.value(QStringLiteral("NSSQLiteErrorDomain")).toInt(), SQLITE_BUSY);
        EXPECT_TRUE(context.hasChanges());
        EXPECT_EQ(headsOf(fetchAll(context)), (QStringList{"first, edited", "second"}));
        // Releases the lock so the retry below can write.
        locker.exec("ROLLBACK");
    }
    // The failed save left the file at the first save's state.
    EXPECT_EQ(headsOf(fetchAll(loadedContainer()->viewContext())), (QStringList{"first"}));
    ASSERT_FALSE(context.save().has_value());
    // The retry writes the same pending changes the failed save kept.
    EXPECT_EQ(headsOf(fetchAll(loadedContainer()->viewContext())), (QStringList{"first, edited", "second"}));
}

TEST_F(PersistentContainerTest, RecordsWrittenByAnotherConnectionAreSeenByTheNextFetch) {
    auto container = loadedContainer();
    ManagedObjectContext& context = container->viewContext();
    auto kept = insert(context, QStringLiteral("kept"));
    auto removed = insert(context, QStringLiteral("removed"));
    ASSERT_FALSE(context.save().has_value());
    ASSERT_EQ(fetchAll(context).size(), 2);

    SecondConnection writer;
    // Raw SQL on a table named after the entity, with one column per attribute, outside the
    // context's knowledge.
    ASSERT_EQ(writer.exec("INSERT INTO TextModel (headOne) VALUES ('from elsewhere');"
                          "UPDATE TextModel SET textString = 'changed elsewhere' WHERE headOne = 'kept';"
                          "DELETE FROM TextModel WHERE headOne = 'removed'"),
              SQLITE_OK);
    const ManagedObjectList records = fetchAll(context);
    // Fetch rereads the file: the foreign insert appears and the foreign delete is gone.
    EXPECT_EQ(headsOf(records), (QStringList{"kept", "from elsewhere"}));
    // The existing object is updated in place rather than replaced.
    EXPECT_EQ(records[0], kept);
    EXPECT_EQ(kept->value(QStringLiteral("textString")).toString(), QStringLiteral("changed elsewhere"));
    // The context marks the object deleted because its row vanished, though the context itself
    // never deleted it.
    EXPECT_TRUE(removed->isDeleted());
}

TEST_F(PersistentContainerTest, ValuesAreTextsAndUnknownNamesAreRefused) {
    auto container = loadedContainer();
    ManagedObjectContext& context = container->viewContext();
    // An unknown entity gives nullptr from insert and a failed result from fetch, rather than an
    // empty list.
    EXPECT_EQ(context.insertNewObject(QStringLiteral("NoSuchEntity")), nullptr);
    EXPECT_FALSE(context.fetch(QStringLiteral("NoSuchEntity")).ok());
    auto object = context.insertNewObject(entity);
    EXPECT_FALSE(object->setValue(QStringLiteral("noSuchKey"), QStringLiteral("x")));
    EXPECT_FALSE(object->value(QStringLiteral("noSuchKey")).isValid());
    EXPECT_TRUE(object->setValue(QStringLiteral("headTwo"), 42));
    // Values are kept as text: an integer set here reads back as the string "42", before and after
    // a save.
    EXPECT_EQ(object->value(QStringLiteral("headTwo")), QVariant(QStringLiteral("42")));
    EXPECT_TRUE(object->setValue(QStringLiteral("headOne"), QString()));
    ASSERT_FALSE(context.save().has_value());
    const ManagedObjectList records = fetchAll(loadedContainer()->viewContext());
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0]->value(QStringLiteral("headTwo")).toString(), QStringLiteral("42"));
    // An empty QString is stored as empty text, not as an absent value.
    EXPECT_EQ(records[0]->value(QStringLiteral("headOne")), QVariant(QString(""))); // empty, not absent
}

TEST(ObjectModelTest, RefusesModelsItCannotStore) {
    // Each case pairs a model text with the reason it must be refused, shown when the expectation
    // fails.
    const struct {
        const char* json;
        const char* why;
    } cases[] = {
        {"not json", "unreadable"},
        {R"({"entities": []})", "no entities"},
        {R"({"entities": [{"name": "T", "attributes": []}]})", "no attributes"},
        {R"({"entities": [{"name": "T x", "attributes": [{"name": "a", "type": "string"}]}]})",
         "entity name"},
        {R"({"entities": [{"name": "T", "attributes": [{"name": "a\"; DROP", "type": "string"}]}]})",
         "attribute name"},
        {R"({"entities": [{"name": "T", "attributes": [{"name": "a", "type": "blob"}]}]})", "type"},
        {R"({"entities": [{"name": "T", "attributes": [{"name": "a", "type": "string"}, {"name": "A", "type": "string"}]}]})",
         "same name twice"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ObjectModel::fromJson(c.json).ok()) << c.why;
    // The smallest accepted model: one entity with one string attribute.
    EXPECT_TRUE(ObjectModel::fromJson(
                    R"({"entities": [{"name": "T", "attributes": [{"name": "a", "type": "string"}]}]})")
                    .ok());
}

TEST(ObjectModelTest, RequiredValuesAreCheckedAtSave) {
    TemporaryAppHome home;
    Result<ObjectModel> model = ObjectModel::fromJson(
        R"({"entities": [{"name": "T", "attributes": [{"name": "a", "type": "string", "optional": false}]}]})");
    ASSERT_TRUE(model.ok());
    // The context and the store share one model through this pointer.
    auto shared = std::make_shared<const ObjectModel>(model.value());
    Result<std::unique_ptr<PersistentStore>> store =
        PersistentStore::open(home.path() + QStringLiteral("/t.sqlite"), *shared);
    ASSERT_TRUE(store.ok());
    ManagedObjectContext context(shared);
    // The context needs a store before it can save.
    context.setPersistentStore(std::move(store.value()));
    auto object = context.insertNewObject(QStringLiteral("T"));
    const std::optional<Error> failure = context.save();
    ASSERT_TRUE(failure.has_value());
    // An empty required attribute makes save fail with code 1570. The object stays pending, so the
    // next save retries it.
    EXPECT_EQ(failure->code, 1570);
    object->setValue(QStringLiteral("a"), QStringLiteral("value"));
    EXPECT_FALSE(context.save().has_value());
}

// Files that cannot be loaded: the completion gets the error and the file stays byte for byte as it was.
TEST_F(PersistentContainerTest, StoresThatCannotBeLoadedAreReportedAndLeftUntouched) {
    // Forty records of about 300 characters give a file long enough that overwriting its last 4096
    // bytes hits record data rather than the header.
    const auto validStore = [] {
        auto container = loadedContainer();
        for (int i = 0; i < 40; ++i)
            insert(container->viewContext(),
                   QStringLiteral("record %1 ").arg(i) + QString(300, QLatin1Char('x')));
        EXPECT_FALSE(container->viewContext().save().has_value());
        return readAll(storePath());
    };
    // Opening the path with a one-attribute model writes a store that the container's own model
    // must refuse.
    const auto otherModelStore = [] {
        Result<ObjectModel> other = ObjectModel::fromJson(
            R"({"entities": [{"name": "TextModel", "attributes": [{"name": "headOne", "type": "string"}]}]})");
        EXPECT_TRUE(other.ok());
        EXPECT_TRUE(PersistentStore::open(storePath(), other.value()).ok());
        return readAll(storePath());
    };
    // A valid database without the entity's table.
    const auto foreignDatabase = [] {
        sqlite3* connection = nullptr;
        sqlite3_open(storePath().toUtf8().constData(), &connection);
        sqlite3_exec(connection, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('mine')", nullptr,
                     nullptr, nullptr);
        sqlite3_close(connection);
        return readAll(storePath());
    };
    const struct {
        const char* name;
        std::function<QByteArray()> make;
        int code;
    } cases[] = {
        {"not a database", [] { return QByteArray("These are my notes, not a database.\n").repeated(200); },
         259},
        {"damaged record pages",
         [&] {
             QByteArray bytes = validStore();
             for (qsizetype i = bytes.size() - 4096; i < bytes.size(); ++i)
                 bytes[i] = char(0xA5);
             return bytes;
         },
         259},
        {"damaged header",
         [&] {
             QByteArray bytes = validStore();
             bytes.replace(0, 16, QByteArray(16, 'Z'));
             return bytes;
         },
         259},
        {"written for another model", otherModelStore, 134100},
        {"another program's database", foreignDatabase, 134100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first because the make functions themselves open storePath and must start from
        // no file.
        QFile::remove(storePath());
        const QByteArray bytes = c.make();
        // Written back even when make already left these bytes, so every case starts from exactly
        // the bytes compared at the end.
        writeAll(storePath(), bytes);

        PersistentContainer container(QStringLiteral("HistoryData"));
        int calls = 0;
        container.loadPersistentStores(
            [&](const PersistentStoreDescription&, const std::optional<Error>& error) {
                ++calls;
                // ASSERT inside the lambda returns only from the lambda, and calls still counts
                // the call.
                ASSERT_TRUE(error.has_value());
                EXPECT_EQ(error->code, c.code) << qPrintable(error->debugDescription());
                EXPECT_EQ(error->userInfo.value(QStringLiteral("NSFilePath")).toString(), storePath());
            });
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(container.isLoaded());
        EXPECT_FALSE(container.viewContext().fetch(entity).ok());
        // With nothing pending, save reports no error and does not touch the file.
        EXPECT_FALSE(container.viewContext().save().has_value()); // nothing to save, nothing written
        EXPECT_EQ(readAll(storePath()), bytes);
        // A refused load leaves no journal beside the file.
        EXPECT_FALSE(QFileInfo::exists(storePath() + QStringLiteral("-journal")));
    }
}

namespace {
// Leaves the store as a crash in the middle of a large save would: the file, partly written, and its
// journal. Returns the journal's path.
QString crashInTheMiddleOfASave() {
    // The snapshot is taken under a side name while the transaction is open, then moved into place
    // once the connection is gone.
    const QString crashed = storePath() + QStringLiteral(".crashed");
    const QString journal = storePath() + QStringLiteral("-journal");
    {
        sqlite3* connection = nullptr;
        EXPECT_EQ(sqlite3_open(storePath().toUtf8().constData(), &connection), SQLITE_OK);
        // A tiny cache makes SQLite write changed pages into the file before the save ends.
        sqlite3_exec(connection, "PRAGMA cache_size = 1; BEGIN", nullptr, nullptr, nullptr);
        // Every row gets a large random head, so the update is far bigger than the one-page cache
        // and spills into the file.
        sqlite3_exec(connection, "UPDATE TextModel SET headOne = hex(randomblob(3000))", nullptr, nullptr,
                     nullptr);
        EXPECT_TRUE(QFileInfo::exists(journal));
        // File and journal are copied mid-transaction: the crashed state.
        EXPECT_TRUE(QFile::copy(storePath(), crashed));
        EXPECT_TRUE(QFile::copy(journal, crashed + QStringLiteral("-journal")));
        // Rolling back and closing restores the live file and removes its journal, clearing the
        // way for the snapshot.
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(connection);
    }
    EXPECT_TRUE(QFile::remove(storePath()));
    EXPECT_TRUE(QFile::rename(crashed, storePath()));
    // The file and journal now sit where a crashed save would leave them.
    EXPECT_TRUE(QFile::rename(crashed + QStringLiteral("-journal"), journal));
    return journal;
}

} // namespace

// A save cut short by a crash leaves a journal; the next load rolls it back instead of refusing the store,
// with a copy of the file and its journal kept aside first. When the journal cannot be read the store is
// not opened and everything is left exactly as found, journal included, so the records can be recovered.
TEST_F(PersistentContainerTest, SaveInterruptedByACrashIsRolledBackOrLeftAsFound) {
    const struct {
        const char* name;
        bool damageJournalHeader;
    } cases[] = {{"intact journal", false}, {"journal with a damaged header", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new store.
        QFile::remove(storePath());
        {
            auto container = loadedContainer();
            for (int i = 0; i < 30; ++i)
                insert(container->viewContext(),
                       QStringLiteral("saved before the crash %1 ").arg(i) + QString(300, QLatin1Char('x')));
            ASSERT_FALSE(container->viewContext().save().has_value());
        }
        const QString journal = crashInTheMiddleOfASave();
        if (c.damageJournalHeader) {
            QByteArray bytes = readAll(journal);
            // Overwrites seven bytes of the journal's header, after its first byte, so the journal
            // can no longer be read.
            bytes.replace(1, 7, QByteArray(7, '\x5A'));
            writeAll(journal, bytes);
        }
        // Captured before the load attempt, to compare both with the copies kept aside and with
        // what remains afterwards.
        const QByteArray storeAsFound = readAll(storePath());
        const QByteArray journalAsFound = readAll(journal);

        std::optional<Error> error = loadError();
        // Copies kept aside go into this folder, under the original file names.
        const QString aside = storePath() + QStringLiteral(".before-recovery/");
        // The copy is kept in both cases, before the rollback is tried.
        EXPECT_EQ(readAll(aside + QStringLiteral("HistoryData.sqlite")), storeAsFound);
        EXPECT_EQ(readAll(aside + QStringLiteral("HistoryData.sqlite-journal")), journalAsFound);
        if (!c.damageJournalHeader) {
            EXPECT_FALSE(error.has_value());
            // A second load after recovery must open normally and see every record saved before
            // the crash.
            auto recovered = loadedContainer();
            const QStringList heads = headsOf(fetchAll(recovered->viewContext()));
            ASSERT_EQ(heads.size(), 30);
            EXPECT_TRUE(heads.first().startsWith("saved before the crash 0 "));
            EXPECT_TRUE(heads.last().startsWith("saved before the crash 29 "));
        } else {
            ASSERT_TRUE(error.has_value());
            EXPECT_EQ(error->code, 259);
            // With an unreadable journal the store file and journal stay exactly as found.
            EXPECT_EQ(readAll(storePath()), storeAsFound);
            EXPECT_EQ(readAll(journal), journalAsFound);
        }
    }
}

// An empty store file is damage like any other: its scans' folders may still be there, so it is not
// silently replaced by a new, empty store. A creation cut short earlier leaves nothing in the way.
TEST_F(PersistentContainerTest, AnEmptyStoreFileStopsLikeADamagedOneAndACutShortCreationLeavesNone) {
    // A zero-length file at the store path.
    writeAll(storePath(), QByteArray());
    const std::optional<Error> error = loadError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, 259);
    // The refusal does not replace the empty file with a new store.
    EXPECT_EQ(QFileInfo(storePath()).size(), 0);

    QFile::remove(storePath());
    // A leftover ".new" file beside a missing store must not block creating a new one.
    writeAll(storePath() + QStringLiteral(".new"), QByteArray("half a store"));
    auto container = loadedContainer();
    insert(container->viewContext(), QStringLiteral("first"));
    EXPECT_FALSE(container->viewContext().save().has_value());
    // The load or save removed the leftover file.
    EXPECT_FALSE(QFileInfo::exists(storePath() + QStringLiteral(".new")));
    EXPECT_EQ(headsOf(fetchAll(loadedContainer()->viewContext())), QStringList({"first"}));
}

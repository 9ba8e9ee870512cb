/*
 * Opens, checks, creates and writes the SQLite file behind an object store. open first looks at an
 * existing file through a read-only connection (inspect). When needed, it sets copies aside and
 * lets a writing connection roll back a save cut short. Only then does it open the read-write
 * connection the store keeps; a missing file is built under a temporary name by createStore and
 * moved into place. Each entity gets a table of text columns keyed by "_id", whose statements
 * prepareStatements readies once. write applies a StoreChanges batch in one transaction.
 */
#include "platform/store/PersistentStore.h"

#include "platform/store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {
// Key/value table; the row under modelKey holds the signature of the model the store was written
// for.
const QString metadataTable = QStringLiteral("store_metadata");
const QString modelKey = QStringLiteral("model");
// The row id column; model attribute names start with a letter, so none can take this name.
const QString idColumn = QStringLiteral("_id");

// Names reaching here are plain identifiers checked by the model or fixed constants, so none
// carries a quote of its own.
QString quoted(const QString& identifier) {
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// With SQLITE_OK only the path goes into userInfo. Otherwise the code is added, with the
// connection's own message when it still holds an error and the generic text for the code when it
// does not.
Error storeError(StoreError code, const QString& description, const QString& path, sqlite3* connection,
                 int result) {
    QVariantMap userInfo{{QStringLiteral("NSFilePath"), path}};
    if (result != SQLITE_OK) {
        userInfo.insert(QStringLiteral("NSSQLiteErrorDomain"), result);
        const char* message = connection && sqlite3_errcode(connection) != SQLITE_OK
                                  ? sqlite3_errmsg(connection)
                                  : sqlite3_errstr(result);
        userInfo.insert(QStringLiteral("reason"), QString::fromUtf8(message));
    }
    return Error(code, description, userInfo);
}

Error unreadable(const QString& path, sqlite3* connection, int result) {
    return storeError(
        StoreError::Unreadable,
        QStringLiteral("The store \u201c%1\u201d couldn\u2019t be opened because it isn\u2019t a "
                       "readable store.")
            .arg(fileName(path)),
        path, connection, result);
}

Error incompatible(const QString& path, const QString& reason) {
    Error error = storeError(
        StoreError::IncompatibleModel,
        QStringLiteral("The store \u201c%1\u201d was written for another object model.").arg(fileName(path)),
        path, nullptr, SQLITE_OK);
    error.userInfo.insert(QStringLiteral("reason"), reason);
    return error;
}

// SQLITE_OPEN_NOMUTEX puts the connection in multi-thread mode, so it must not be used by two
// threads at once. SQLite usually hands back a handle even when opening fails, so it is wrapped
// before the check and its message can still be read.
Result<SqliteConnection> openConnection(const QString& path, int flags) {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteConnection connection(raw);
    if (result != SQLITE_OK)
        return unreadable(path, connection.get(), result);
    // Extended codes are needed so that SQLITE_READONLY_ROLLBACK and SQLITE_READONLY_RECOVERY can
    // be told apart in needsWriter.
    sqlite3_extended_result_codes(connection.get(), 1);
    return SqliteConnection(std::move(connection));
}

// The error's code is the primary result; resultOf later prefers the connection's extended code
// when there is one.
Result<SqliteStatement> prepare(sqlite3* connection, const QString& sql, unsigned flags = 0) {
    sqlite3_stmt* raw = nullptr;
    const QByteArray text = sql.toUtf8();
    const int result =
        sqlite3_prepare_v3(connection, text.constData(), int(text.size()), flags, &raw, nullptr);
    SqliteStatement statement(raw);
    if (result != SQLITE_OK)
        return Error(StoreError(result), QString::fromUtf8(sqlite3_errmsg(connection)));
    return SqliteStatement(std::move(statement));
}

// Example: a hot journal seen by a read-only connection makes prepare fail with SQLITE_READONLY,
// but the connection reports SQLITE_READONLY_ROLLBACK, which is what is returned.
int resultOf(sqlite3* connection, const Error& prepareError) {
    const int code = sqlite3_extended_errcode(connection);
    return code != SQLITE_OK ? code : prepareError.code;
}

// Empty is a readable database with no tables; HotJournal means a save cut short must be rolled
// back first.
enum class FileState { Empty, Compatible, HotJournal };

// The files SQLite keeps beside a store while a save is under way or cut short.
const QStringList companionSuffixes{QStringLiteral("-journal"), QStringLiteral("-wal"),
                                    QStringLiteral("-shm")};

// True if any of the journal, write-ahead log or shared-memory files sits beside the store.
bool hasCompanion(const QString& path) {
    for (const QString& suffix : companionSuffixes)
        if (QFileInfo::exists(path + suffix))
            return true;
    return false;
}

// Copies of a store and the journal or log beside it, taken before a writing connection may replay or
// delete them. SQLite deletes a journal whose header it cannot read without rolling it back, although the
// records might be recovered from it; the copies stay beside the store ("<store>.before-recovery", one set,
// the latest) and put everything back exactly as found when the store then fails its check.
class FilesAside final {
public:
    // keep must run before putBack; putBack restores only what keep recorded.
    explicit FilesAside(QString path) : m_path(std::move(path)) {}

    // Deleting an earlier folder first keeps just one set of copies. Files that are absent are
    // skipped, and m_found remembers the ones copied.
    std::optional<Error> keep() {
        const QString folder = this->folder();
        QDir(folder).removeRecursively();
        if (!QDir().mkpath(folder))
            return failure(QStringLiteral("no room for a copy beside it"));
        for (const QString& file : files()) {
            if (!QFileInfo::exists(file))
                continue;
            if (!QFile::copy(file, folder + QLatin1Char('/') + QFileInfo(file).fileName())) {
                // A half-made set would later be taken for a full one, so the folder goes
                // entirely.
                QDir(folder).removeRecursively();
                return failure(QStringLiteral("it could not be copied aside"));
            }
            m_found << file;
        }
        return std::nullopt;
    }

    // Every file as it was when the copies were taken; a file that was not there then goes.
    void putBack() const {
        // Each file is removed first because QFile::copy does not overwrite. A file created after
        // keep, such as a new journal, is simply removed.
        for (const QString& file : files()) {
            QFile::remove(file);
            if (m_found.contains(file))
                QFile::copy(folder() + QLatin1Char('/') + QFileInfo(file).fileName(), file);
        }
    }

private:
    QString folder() const { return m_path + QStringLiteral(".before-recovery"); }
    QStringList files() const {
        QStringList all{m_path};
        for (const QString& suffix : companionSuffixes)
            all << m_path + suffix;
        return all;
    }
    Error failure(const QString& reason) const {
        Error error = storeError(
            StoreError::Unreadable,
            QStringLiteral("The store \u201c%1\u201d couldn\u2019t be recovered.").arg(fileName(m_path)),
            m_path, nullptr, SQLITE_OK);
        error.userInfo.insert(QStringLiteral("reason"), reason);
        return error;
    }

    QString m_path;
    QStringList m_found;
};

// A save cut short left a journal or log that only a writing connection can replay.
bool needsWriter(int result) {
    // Both codes come from a read-only connection meeting a journal or log that needs replaying.
    return result == SQLITE_READONLY_ROLLBACK || result == SQLITE_READONLY_RECOVERY;
}

// Looks at an existing file through a read-only connection, so that nothing is ever written to a file that
// turns out to be damaged, foreign or made for another model.
Result<FileState> inspect(const QString& path, const ObjectModel& model) {
    Result<SqliteConnection> opened = openConnection(path, SQLITE_OPEN_READONLY);
    if (!opened)
        return opened.error();
    sqlite3* connection = opened.value().get();

    // Reading the table list is the first real read, so a damaged header or hot journal shows up
    // here or in the step below.
    Result<SqliteStatement> tablesQuery =
        prepare(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    if (!tablesQuery) {
        const int result = resultOf(connection, tablesQuery.error());
        if (needsWriter(result))
            return FileState::HotJournal;
        return unreadable(path, connection, result);
    }
    QStringList tables;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(tablesQuery.value().get())) == SQLITE_ROW)
        tables << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(tablesQuery.value().get(), 0)));
    if (needsWriter(result))
        return FileState::HotJournal;
    if (result != SQLITE_DONE)
        return unreadable(path, connection, result);
    // Tables are checked before the signature, so a file with no tables is a blank database rather
    // than a foreign one.
    if (tables.isEmpty())
        return FileState::Empty;
    // Any other SQLite file with tables but no metadata table is refused as foreign.
    if (!tables.contains(metadataTable))
        return incompatible(path, QStringLiteral("the file holds no object store"));

    Result<SqliteStatement> signatureQuery =
        prepare(connection, QStringLiteral("SELECT value FROM %1 WHERE key = ?").arg(quoted(metadataTable)));
    if (!signatureQuery)
        return unreadable(path, connection, resultOf(connection, signatureQuery.error()));
    sqlite3_stmt* query = signatureQuery.value().get();
    const QByteArray key = modelKey.toUtf8();
    sqlite3_bind_text(query, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    result = sqlite3_step(query);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        return unreadable(path, connection, result);
    // A missing model row gives an empty signature, which never matches and is shown as "(none)".
    const QString signature = result == SQLITE_ROW ? sqliteTextValue(query, 0).toString() : QString();
    if (signature != model.signature())
        return incompatible(
            path, QStringLiteral("store model %1, app model %2")
                      .arg(signature.isEmpty() ? QStringLiteral("(none)") : signature, model.signature()));
    // Exact table names are required; extra tables in the file are allowed.
    for (const auto& entity : model.entities())
        if (!tables.contains(entity->name()))
            return incompatible(path, QStringLiteral("the table of %1 is missing").arg(entity->name()));

    // Damage inside the record pages shows only when they are read, so read them all once now.
    Result<SqliteStatement> check = prepare(connection, QStringLiteral("PRAGMA quick_check(1)"));
    if (!check)
        return unreadable(path, connection, resultOf(connection, check.error()));
    // quick_check(1) reports at most one problem, so one step gives either "ok" or the first fault
    // found.
    result = sqlite3_step(check.value().get());
    if (result != SQLITE_ROW)
        return unreadable(path, connection, result);
    const QString verdict = sqliteTextValue(check.value().get(), 0).toString();
    if (verdict != QStringLiteral("ok")) {
        Error error = unreadable(path, nullptr, SQLITE_CORRUPT);
        error.userInfo.insert(QStringLiteral("reason"),
                              verdict.split(QLatin1Char('\n')).join(QStringLiteral("; ")));
        return error;
    }
    return FileState::Compatible;
}

// A save cut short by a crash leaves a journal that only a writing connection can roll back; SQLite does
// that as soon as such a connection reads, which brings back the last saved state.
std::optional<Error> rollBackInterruptedSave(const QString& path) {
    Result<SqliteConnection> opened = openConnection(path, SQLITE_OPEN_READWRITE);
    if (!opened)
        return opened.error();
    sqlite3* connection = opened.value().get();
    // The query's value is not used; reading sqlite_master is only there to make SQLite roll the
    // journal back.
    Result<SqliteStatement> read = prepare(connection, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (!read)
        return unreadable(path, connection, resultOf(connection, read.error()));
    const int result = sqlite3_step(read.value().get());
    if (result != SQLITE_ROW)
        return unreadable(path, connection, result);
    return std::nullopt;
}

// Example: Scan with title and path gives CREATE TABLE "Scan" ("_id" INTEGER PRIMARY KEY, "title"
// TEXT, "path" TEXT). INTEGER PRIMARY KEY makes "_id" the row id, which is what
// sqlite3_last_insert_rowid reports.
QString createTableSql(const EntityDescription& entity) {
    QStringList columns{quoted(idColumn) + QStringLiteral(" INTEGER PRIMARY KEY")};
    for (const AttributeDescription& attribute : entity.attributes())
        columns << quoted(attribute.name) + QStringLiteral(" TEXT");
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(quoted(entity.name()), columns.join(QStringLiteral(", ")));
}

// Quoted column names in attribute order; the insert, update and select statements all follow this
// order.
QStringList attributeColumns(const EntityDescription& entity) {
    QStringList columns;
    for (const AttributeDescription& attribute : entity.attributes())
        columns << quoted(attribute.name);
    return columns;
}
} // namespace

PersistentStore::PersistentStore(QString path, SqliteConnection connection)
    : m_path(std::move(path)), m_connection(std::move(connection)) {}

// Resetting the statements here finalizes them while the connection is still open, whatever order
// the members are declared in.
PersistentStore::~PersistentStore() {
    // Statements go before the connection they belong to.
    m_entities.clear();
    m_begin.reset();
    m_commit.reset();
    m_rollback.reset();
    m_dataVersion.reset();
}

// The reserved-name check comes before any file access, so such a model never touches the disk.
Result<std::unique_ptr<PersistentStore>> PersistentStore::open(const QString& path,
                                                               const ObjectModel& model) {
    for (const auto& entity : model.entities())
        if (entity->name().compare(metadataTable, Qt::CaseInsensitive) == 0 ||
            entity->name().startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
            return incompatible(path, QStringLiteral("the entity name %1 is reserved").arg(entity->name()));
    const QFileInfo file(path);
    // An empty file is no store, whatever made it: its scans' folders may still be there, so it stops the
    // app like any damaged store rather than becoming a new, empty one. (A new store is only ever made
    // whole under another name and then moved into place, so an interrupted creation never leaves one.)
    if (file.exists() && file.size() == 0) {
        Error error = unreadable(path, nullptr, SQLITE_NOTADB);
        error.userInfo.insert(QStringLiteral("reason"), QStringLiteral("the file is empty"));
        return error;
    }
    bool isNew = false;
    if (!file.exists()) {
        if (std::optional<Error> failed = createStore(path, model))
            return *failed;
    } else {
        Result<FileState> state = inspect(path, model);
        std::optional<FilesAside> aside;
        // Copies are taken only for a healthy read with a hot journal or companion files, and
        // before any writing connection opens, since that connection may replay or delete them.
        if (state && (state.value() == FileState::HotJournal || hasCompanion(path))) {
            aside.emplace(path);
            if (std::optional<Error> failed = aside->keep())
                return *failed;
        }
        // After the rollback the file is inspected again; a journal still hot or a failed check
        // counts as failure.
        if (state && state.value() == FileState::HotJournal) {
            std::optional<Error> failed = rollBackInterruptedSave(path);
            if (!failed) {
                state = inspect(path, model);
                if (state && state.value() == FileState::HotJournal)
                    failed = unreadable(path, nullptr, SQLITE_READONLY_ROLLBACK);
            }
            if (!failed && !state)
                failed = state.error();
            if (failed) {
                // aside is always set here, because HotJournal caused it to be emplaced above. The
                // store and its companions return to how they were found, while the copies stay in
                // "<store>.before-recovery".
                aside->putBack();
                return *failed;
            }
        }
        // A failed first inspection returns here untouched, since no writing connection has
        // opened.
        if (!state)
            return state.error();
        // An existing blank database gets its schema in place below; a compatible store is used as
        // it is.
        isNew = state.value() == FileState::Empty;
    }

    Result<SqliteConnection> opened = openConnection(path, SQLITE_OPEN_READWRITE);
    if (!opened)
        return opened.error();
    std::unique_ptr<PersistentStore> store(new PersistentStore(path, std::move(opened.value())));
    // Runs on the kept connection, inside the file already in place.
    if (isNew)
        if (std::optional<Error> failed = store->createSchema(model))
            return *failed;
    if (std::optional<Error> failed = store->prepareStatements(model))
        return *failed;
    return store;
}

// The store is built whole at "<path>.new" and renamed only after its schema has committed, so the
// real path never holds a partial store.
std::optional<Error> PersistentStore::createStore(const QString& path, const ObjectModel& model) {
    const QString building = path + QStringLiteral(".new");
    // Both leftovers are removed before a fresh connection opens, so none of them is taken for a
    // journal of the new file.
    for (const QString& leftover : {building, building + QStringLiteral("-journal")})
        QFile::remove(leftover); // from a creation cut short earlier
    {
        Result<SqliteConnection> opened =
            openConnection(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!opened)
            return opened.error();
        PersistentStore store(building, std::move(opened.value()));
        if (std::optional<Error> failed = store.createSchema(model)) {
            // The error names the final path rather than the temporary one.
            failed->userInfo.insert(QStringLiteral("NSFilePath"), path);
            return failed;
        }
    }
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        return storeError(
            StoreError::SaveFailed,
            QStringLiteral("The store \u201c%1\u201d couldn\u2019t be created.").arg(fileName(path)), path,
            nullptr, SQLITE_CANTOPEN);
    }
    return std::nullopt;
}

// Creates the metadata table, one table per entity and the signature row in one BEGIN IMMEDIATE
// transaction, so a failure at any step leaves no partial schema.
std::optional<Error> PersistentStore::createSchema(const ObjectModel& model) {
    sqlite3* connection = m_connection.get();
    const auto failure = [&](int result) {
        Error failed = storeError(
            StoreError::SaveFailed,
            QStringLiteral("The store \u201c%1\u201d couldn\u2019t be created.").arg(fileName(m_path)),
            m_path, connection, result);
        // Autocommit is off only while the transaction is open, so the rollback runs only when
        // BEGIN succeeded.
        if (!sqlite3_get_autocommit(connection))
            sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed;
    };
    QStringList statements{
        QStringLiteral("BEGIN IMMEDIATE"),
        QStringLiteral("CREATE TABLE %1 (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")
            .arg(quoted(metadataTable))};
    for (const auto& entity : model.entities())
        statements << createTableSql(*entity);
    for (const QString& sql : statements) {
        const int result = sqlite3_exec(connection, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        if (result != SQLITE_OK)
            return failure(result);
    }
    Result<SqliteStatement> insert = prepare(
        connection, QStringLiteral("INSERT INTO %1 (key, value) VALUES (?, ?)").arg(quoted(metadataTable)));
    if (!insert)
        return failure(resultOf(connection, insert.error()));
    const QByteArray key = modelKey.toUtf8();
    const QByteArray signature = model.signature().toUtf8();
    sqlite3_bind_text(insert.value().get(), 1, key.constData(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert.value().get(), 2, signature.constData(), int(signature.size()), SQLITE_STATIC);
    int result = sqlite3_step(insert.value().get());
    if (result != SQLITE_DONE)
        return failure(result);
    result = sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        return failure(result);
    return std::nullopt;
}

// The first failure is kept and every later prepare is skipped, so the error reports the earliest
// statement that failed. SQLITE_PREPARE_PERSISTENT marks statements kept for the store's life.
std::optional<Error> PersistentStore::prepareStatements(const ObjectModel& model) {
    sqlite3* connection = m_connection.get();
    std::optional<Error> failed;
    const auto prepared = [&](SqliteStatement& slot, const QString& sql) {
        if (failed)
            return;
        Result<SqliteStatement> statement = prepare(connection, sql, SQLITE_PREPARE_PERSISTENT);
        if (statement)
            slot = std::move(statement.value());
        else
            failed = unreadable(m_path, connection, resultOf(connection, statement.error()));
    };
    prepared(m_begin, QStringLiteral("BEGIN IMMEDIATE"));
    prepared(m_commit, QStringLiteral("COMMIT"));
    prepared(m_rollback, QStringLiteral("ROLLBACK"));
    prepared(m_dataVersion, QStringLiteral("PRAGMA data_version"));
    for (const auto& entity : model.entities()) {
        const QString table = quoted(entity->name());
        const QStringList columns = attributeColumns(*entity);
        QStringList placeholders;
        QStringList assignments;
        for (const QString& column : columns) {
            placeholders << QStringLiteral("?");
            assignments << column + QStringLiteral(" = ?");
        }
        // Keyed by the exact entity name; readRows and write look statements up by that name.
        EntityStatements& statements = m_entities[entity->name()];
        prepared(statements.select, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                        .arg(quoted(idColumn), columns.join(QStringLiteral(", ")), table));
        prepared(statements.insert, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(table, columns.join(QStringLiteral(", ")),
                                             placeholders.join(QStringLiteral(", "))));
        // Values bind to positions 1..n in attribute order and the row id binds last, at n+1, as
        // bindAndRun does.
        prepared(statements.update,
                 QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                     .arg(table, assignments.join(QStringLiteral(", ")), quoted(idColumn)));
        prepared(statements.remove,
                 QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, quoted(idColumn)));
    }
    return failed;
}

// The visitor gets each row's id and the statement; attribute values are columns 1..n in model
// order, with rows in "_id" order.
std::optional<Error> PersistentStore::readRows(const EntityDescription& entity, const RowVisitor& visit) {
    const auto found = m_entities.find(entity.name());
    if (found == m_entities.end())
        return storeError(StoreError::ReadFailed,
                          QStringLiteral("The store has no records of %1.").arg(entity.name()), m_path,
                          nullptr, SQLITE_OK);
    sqlite3_stmt* select = found->second.select.get();
    SqliteStatementUse use(select);
    int result = SQLITE_OK;
    while ((result = sqlite3_step(select)) == SQLITE_ROW)
        visit(sqlite3_column_int64(select, 0), select);
    if (result != SQLITE_DONE)
        return storeError(StoreError::ReadFailed, QStringLiteral("The records couldn\u2019t be read."),
                          m_path, m_connection.get(), result);
    return std::nullopt;
}

Result<qint64> PersistentStore::externalVersion() {
    sqlite3_stmt* query = m_dataVersion.get();
    SqliteStatementUse use(query);
    const int result = sqlite3_step(query);
    if (result != SQLITE_ROW)
        return storeError(StoreError::ReadFailed, QStringLiteral("The records couldn\u2019t be read."),
                          m_path, m_connection.get(), result);
    return qint64(sqlite3_column_int64(query, 0));
}

// Shared by BEGIN, COMMIT, ROLLBACK and the row statements; a statement that yields a row also
// counts as success.
std::optional<Error> PersistentStore::run(sqlite3_stmt* statement) {
    SqliteStatementUse use(statement);
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE || result == SQLITE_ROW)
        return std::nullopt;
    return storeError(StoreError::SaveFailed, QStringLiteral("The records couldn\u2019t be saved."), m_path,
                      m_connection.get(), result);
}

// Values bind from position 1; with withRowId the row id takes the next position. Example: an
// update of two attributes binds title at 1, path at 2 and the row id at 3, while a delete with no
// values binds the row id at 1.
std::optional<Error> PersistentStore::bindAndRun(sqlite3_stmt* statement, const StoreChanges::Row& row,
                                                 bool withRowId) {
    int index = 1;
    if (row.values) {
        for (const QVariant& value : *row.values) {
            // Invalid and null values become SQL NULL; anything else is stored as its string form.
            // SQLITE_TRANSIENT copies the text, so the local buffer may go after binding.
            if (value.isValid() && !value.isNull()) {
                const QByteArray text = value.toString().toUtf8();
                sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(statement, index);
            }
            ++index;
        }
    }
    if (withRowId)
        sqlite3_bind_int64(statement, index, row.rowId);
    return run(statement);
}

// Deletions run first, then updates, then insertions, all inside one BEGIN IMMEDIATE transaction.
// The result lists the new row ids in the order of changes.insertions, and any failure rolls back
// so the file keeps its last saved state.
Result<QList<qint64>> PersistentStore::write(const StoreChanges& changes) {
    if (std::optional<Error> failed = run(m_begin.get()))
        return *failed;
    const auto abandon = [this](Error failed) {
        // The caller hears of the failure that stopped the write. Should the rollback fail as well, the
        // transaction stays open and the next write's BEGIN fails and says so.
        if (!sqlite3_get_autocommit(m_connection.get()))
            (void)run(m_rollback.get());
        return failed;
    };
    // A row without an entity, or with one the store has no statements for, gives null and
    // abandons the write.
    const auto statementsOf = [this](const StoreChanges::Row& row) -> EntityStatements* {
        const auto found = row.entity ? m_entities.find(row.entity->name()) : m_entities.end();
        return found == m_entities.end() ? nullptr : &found->second;
    };
    const Error unknownEntity =
        storeError(StoreError::SaveFailed, QStringLiteral("The records couldn\u2019t be saved."), m_path,
                   nullptr, SQLITE_OK);
    for (const StoreChanges::Row& row : changes.deletions) {
        EntityStatements* statements = statementsOf(row);
        if (!statements)
            return abandon(unknownEntity);
        // With no values, bindAndRun puts the row id at position 1, matching the delete
        // statement's only placeholder.
        StoreChanges::Row key{row.entity, row.rowId, nullptr};
        if (std::optional<Error> failed = bindAndRun(statements->remove.get(), key, true))
            return abandon(*failed);
    }
    for (const StoreChanges::Row& row : changes.updates) {
        EntityStatements* statements = statementsOf(row);
        if (!statements)
            return abandon(unknownEntity);
        if (std::optional<Error> failed = bindAndRun(statements->update.get(), row, true))
            return abandon(*failed);
    }
    QList<qint64> rowIds;
    rowIds.reserve(changes.insertions.size());
    for (const StoreChanges::Row& row : changes.insertions) {
        EntityStatements* statements = statementsOf(row);
        if (!statements)
            return abandon(unknownEntity);
        if (std::optional<Error> failed = bindAndRun(statements->insert.get(), row, false))
            return abandon(*failed);
        // Because "_id" is INTEGER PRIMARY KEY, this is the new record's "_id".
        rowIds << sqlite3_last_insert_rowid(m_connection.get());
    }
    // If COMMIT fails while the transaction is still open, abandon rolls it back.
    if (std::optional<Error> failed = run(m_commit.get()))
        return abandon(*failed);
    return rowIds;
}

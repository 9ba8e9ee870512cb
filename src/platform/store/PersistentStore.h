#pragma once

#include "platform/core/Result.h"
#include "platform/store/ObjectModel.h"
#include "platform/store/SqliteHandles.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

// What one save writes: rows to delete, rows to update and rows to insert, each with its entity.
struct StoreChanges {
    struct Row {
        const EntityDescription* entity = nullptr;
        qint64 rowId = 0;                        // not used for insertions
        const QList<QVariant>* values = nullptr; // in the entity's attribute order
    };
    QList<Row> deletions;
    QList<Row> updates;
    QList<Row> insertions;
};

// The records of one object model in one SQLite file. A file is written only once it has proved to be a
// readable store of the same model, so a damaged or foreign file is left exactly as it was.
class PersistentStore final {
    Q_DISABLE_COPY_MOVE(PersistentStore)
public:
    static Result<std::unique_ptr<PersistentStore>> open(const QString& path, const ObjectModel& model);
    ~PersistentStore();

    const QString& path() const { return m_path; }

    using RowVisitor = std::function<void(qint64 rowId, sqlite3_stmt* row)>;
    // Calls `visit` for every row of the entity in the store's order (insertion order); column i + 1 of
    // the row holds the entity's attribute i.
    [[nodiscard]] std::optional<Error> readRows(const EntityDescription& entity, const RowVisitor& visit);
    // A number that changes when another connection has written to the file since the last call.
    Result<qint64> externalVersion();
    // Writes every change in one transaction, or nothing. Returns the row ids given to the insertions.
    Result<QList<qint64>> write(const StoreChanges& changes);

private:
    struct EntityStatements {
        SqliteStatement select;
        SqliteStatement insert;
        SqliteStatement update;
        SqliteStatement remove;
    };

    PersistentStore(QString path, SqliteConnection connection);
    // Makes a new store with the model's tables at `path`, built whole under another name first.
    [[nodiscard]] static std::optional<Error> createStore(const QString& path, const ObjectModel& model);
    [[nodiscard]] std::optional<Error> createSchema(const ObjectModel& model);
    [[nodiscard]] std::optional<Error> prepareStatements(const ObjectModel& model);
    [[nodiscard]] std::optional<Error> run(sqlite3_stmt* statement);
    [[nodiscard]] std::optional<Error> bindAndRun(sqlite3_stmt* statement, const StoreChanges::Row& row,
                                                  bool withRowId);

    QString m_path;
    SqliteConnection m_connection;
    std::unordered_map<QString, EntityStatements> m_entities;
    SqliteStatement m_begin;
    SqliteStatement m_commit;
    SqliteStatement m_rollback;
    SqliteStatement m_dataVersion;
};

#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <sqlite3.h>

// Owning handles for an SQLite connection and a prepared statement, and reading one result row.
// Closes a connection when its owner goes.
struct SqliteConnectionCloser {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteConnectionCloser>;

// Finalizes a statement when its owner goes.
struct SqliteStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

// Resets a statement when the scope that used it ends, so no read lock or binding outlives its use.
class SqliteStatementUse final {
public:
    explicit SqliteStatementUse(sqlite3_stmt* statement) : m_statement(statement) {}
    ~SqliteStatementUse() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    SqliteStatementUse(const SqliteStatementUse&) = delete;
    SqliteStatementUse& operator=(const SqliteStatementUse&) = delete;

private:
    sqlite3_stmt* m_statement;
};

// A text column as a value: NULL reads as absent.
inline QVariant sqliteTextValue(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

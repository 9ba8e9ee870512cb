/*
 * Opens a second read-write connection to the store file and begins an immediate transaction,
 * holding the write lock until the destructor rolls back and closes.
 */
#include "StoreWriteLock.h"

#include "platform/core/ApplicationDirectories.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

StoreWriteLock::StoreWriteLock() {
    const QString path =
        ApplicationDirectories::applicationSupportDirectory() + QStringLiteral("/HistoryData.sqlite");
    sqlite3_open_v2(path.toUtf8().constData(), &m_connection, SQLITE_OPEN_READWRITE, nullptr);
    // A store already locked makes the test fail here rather than run without the lock.
    EXPECT_EQ(sqlite3_exec(m_connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
}

StoreWriteLock::~StoreWriteLock() {
    sqlite3_exec(m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_connection);
}

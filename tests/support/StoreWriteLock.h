#pragma once

struct sqlite3;

// Holds the scan store's write lock from a second connection while it lives, so that saves fail.
class StoreWriteLock final {
public:
    StoreWriteLock();
    ~StoreWriteLock();
    StoreWriteLock(const StoreWriteLock&) = delete;
    StoreWriteLock& operator=(const StoreWriteLock&) = delete;

private:
    sqlite3* m_connection = nullptr;
};

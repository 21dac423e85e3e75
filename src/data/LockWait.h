#pragma once

#include <QSqlDatabase>

struct sqlite3;

// How long a statement waits for another program to let go of the database before it fails.
inline constexpr int LockWaitMs = 5000;
// The roll's reads wait no longer than a tick: a tick that cannot read is skipped.
inline constexpr int RollLockWaitMs = 20;

// While it lives, statements on the connection wait at most RollLockWaitMs for a lock held by
// another program, instead of LockWaitMs. Lives on the thread that owns the connection.
class ShortLockWait
{
public:
    explicit ShortLockWait(const QSqlDatabase &db);
    ~ShortLockWait();
    ShortLockWait(const ShortLockWait &) = delete;
    ShortLockWait &operator=(const ShortLockWait &) = delete;

private:
    sqlite3 *m_handle;
};

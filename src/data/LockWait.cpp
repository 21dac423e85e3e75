/*
 * Switches the connection's SQLite busy timeout to RollLockWaitMs while the object lives, then
 * sets LockWaitMs.
 */
#include "data/LockWait.h"

#include "data/EngineHandle.h"

#include <sqlite3.h>

ShortLockWait::ShortLockWait(const QSqlDatabase &db) : m_handle(EngineHandle(db))
{
    // Without an engine handle nothing changes, either here or in the destructor.
    if (m_handle)
        sqlite3_busy_timeout(m_handle, RollLockWaitMs);
}

ShortLockWait::~ShortLockWait()
{
    if (m_handle)
        sqlite3_busy_timeout(m_handle, LockWaitMs);
}

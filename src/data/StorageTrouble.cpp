#include "data/StorageTrouble.h"

#include "data/EngineHandle.h"

#include <sqlite3.h>

StorageTrouble TroubleOf(const QString &nativeErrorCode)
{
    bool ok = false;
    const int code = nativeErrorCode.toInt(&ok);
    if (!ok)
        return StorageTrouble::None;
    // Extended codes keep the primary code in their lowest byte.
    switch (code & 0xff) {
    case SQLITE_READONLY:
    // Writing opens a journal beside the file: a folder that refuses it cannot be written.
    case SQLITE_CANTOPEN:
        return StorageTrouble::ReadOnly;
    case SQLITE_FULL:
        return StorageTrouble::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StorageTrouble::Locked;
    default:
        return StorageTrouble::None;
    }
}

StorageTrouble LastTrouble(const QSqlDatabase &db)
{
    sqlite3 *handle = EngineHandle(db);
    return handle ? TroubleOf(QString::number(sqlite3_extended_errcode(handle))) : StorageTrouble::None;
}

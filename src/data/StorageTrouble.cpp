/*
 * Turns SQLite result codes into the few kinds of storage trouble an operator can act on, and
 * those kinds into words. TroubleOf reads a code given as text. LastTrouble asks the connection's
 * engine directly and falls back to the operating system's error when the result code maps to
 * nothing. IsValueRefused tells a failure of one value apart from a failure of the whole file.
 */
#include "data/StorageTrouble.h"

#include "data/EngineHandle.h"

#include <QSqlError>

#include <cerrno>
#include <sqlite3.h>

namespace {

// Masks with 0xff, so an extended code whose low byte is SQLITE_BUSY maps as Locked, like the
// primary code itself; every code not listed gives None.
StorageTrouble fromResultCode(int code)
{
    // Extended codes keep the primary code in their lowest byte.
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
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

}

StorageTrouble TroubleOf(const QString &nativeErrorCode)
{
    bool ok = false;
    // Text that is not a number gives None rather than a guessed kind.
    const int code = nativeErrorCode.toInt(&ok);
    return ok ? fromResultCode(code) : StorageTrouble::None;
}

StorageTrouble LastTrouble(const QSqlDatabase &db)
{
    sqlite3 *handle = EngineHandle(db);
    if (!handle)
        return StorageTrouble::None;
    // The extended code is asked first; only when it maps to None is the system error checked.
    const StorageTrouble trouble = fromResultCode(sqlite3_extended_errcode(handle));
    if (trouble != StorageTrouble::None)
        return trouble;
    const int systemError = sqlite3_system_errno(handle);
    if (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG)
        return StorageTrouble::DiskFull;
    return StorageTrouble::None;
}

// Each named kind has its own sentence; None falls through to the general one, so the result is
// never empty.
QString TroubleReason(StorageTrouble trouble)
{
    switch (trouble) {
    case StorageTrouble::ReadOnly:
        return QStringLiteral("the database is read-only");
    case StorageTrouble::DiskFull:
        return QStringLiteral("the disk is full");
    case StorageTrouble::Locked:
        return QStringLiteral("another program holds the database");
    case StorageTrouble::None:
        break;
    }
    return QStringLiteral("the database could not be written");
}

bool IsValueRefused(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        return false;
    // As in fromResultCode, only the primary code in the low byte decides; a code that is not a
    // number is no refused value.
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_TOOBIG:
    case SQLITE_MISMATCH:
        return true;
    default:
        return false;
    }
}

/*
 * Sorts a failed statement's QSqlError into the StoreFailure kinds and words them for the
 * operator. The one-argument ClassifyStoreFailure reads the native code text. The two-argument
 * form starts from that and, only when the result is Other, reaches through the Qt driver to the
 * raw sqlite3 handle for the engine's last code, then the system error number. StoreFailureReason
 * gives the sentence for each kind.
 */
#include "data/StoreFailure.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <cerrno>
#include <sqlite3.h>

namespace {

// Unlike the StorageTrouble mapping, constraint, too-big and mismatch codes have a kind of their
// own here, and SQLITE_CANTOPEN falls to Other.
StoreFailure fromResultCode(int code)
{
    // The low byte of an extended result code is the primary code.
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_TOOBIG:
    case SQLITE_MISMATCH:
        return StoreFailure::ValueRefused;
    case SQLITE_FULL:
        return StoreFailure::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return StoreFailure::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreFailure::Locked;
    default:
        return StoreFailure::Other;
    }
}

}

StoreFailure ClassifyStoreFailure(const QSqlError &error)
{
    // An error that holds nothing means there was no failure to classify.
    if (!error.isValid())
        return StoreFailure::None;
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber);
    // A valid error without a numeric code counts as Other, which lets the two-argument form look
    // further.
    return isNumber ? fromResultCode(code) : StoreFailure::Other;
}

StoreFailure ClassifyStoreFailure(const QSqlError &error, const QSqlDatabase &db)
{
    StoreFailure failure = ClassifyStoreFailure(error);
    // Any kind but Other is already specific; without a driver there is no engine to ask.
    if (failure != StoreFailure::Other || !db.driver())
        return failure;
    const QVariant handle = db.driver()->handle();
    // The handle must be a sqlite3 pointer; any other driver's handle leaves Other standing.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return failure;
    // The variant holds the pointer itself, so its data is read as a pointer to a sqlite3 pointer.
    sqlite3 *engine = *static_cast<sqlite3 *const *>(handle.constData());
    if (!engine)
        return failure;
    // A failed commit comes without the engine's code; the engine still holds it.
    failure = fromResultCode(sqlite3_errcode(engine));
    if (failure != StoreFailure::Other)
        return failure;
    // Reached only when the engine's own code is unknown too: ENOSPC, EDQUOT and EFBIG all read as
    // DiskFull.
    const int systemError = sqlite3_system_errno(engine);
    if (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG)
        return StoreFailure::DiskFull;
    return failure;
}

QString StoreFailureReason(StoreFailure failure)
{
    switch (failure) {
    case StoreFailure::None:
        return QString();
    case StoreFailure::ValueRefused:
        return QStringLiteral("the database refused the value");
    case StoreFailure::DiskFull:
        return QStringLiteral("the disk is full");
    case StoreFailure::ReadOnly:
        return QStringLiteral("the database is read-only");
    case StoreFailure::Locked:
        return QStringLiteral("another program holds the database");
    case StoreFailure::Other:
        return QStringLiteral("the database could not be written");
    }
    return QString();
}

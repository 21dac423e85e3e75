#include "data/StoreFailure.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <cerrno>
#include <sqlite3.h>

StoreFailure ClassifyStoreFailure(const QSqlError &error)
{
    if (!error.isValid())
        return StoreFailure::None;
    bool isNumber = false;
    // The driver reports the engine's result code; the low byte is the primary code.
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff;
    if (!isNumber)
        return StoreFailure::Other;
    switch (code) {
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

StoreFailure ClassifyStoreFailure(const QSqlError &error, const QSqlDatabase &db)
{
    const StoreFailure failure = ClassifyStoreFailure(error);
    if (failure != StoreFailure::Other || !db.driver())
        return failure;
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return failure;
    sqlite3 *engine = *static_cast<sqlite3 *const *>(handle.constData());
    if (!engine)
        return failure;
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

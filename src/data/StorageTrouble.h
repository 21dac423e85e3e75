#pragma once

#include <QSqlDatabase>
#include <QString>

class QSqlError;

// What stopped the engine from writing, where the operator can do something about it.
enum class StorageTrouble {
    None,      // any other failure: the engine's message says what it is
    ReadOnly,  // the database file or its folder cannot be written
    DiskFull,  // no room left on the disk (or the file's own size limit)
    Locked     // another program holds the database
};

// Reads the engine's error code, as QSqlError::nativeErrorCode() gives it.
StorageTrouble TroubleOf(const QString &nativeErrorCode);
// The trouble of the last statement that failed on the connection. A failed commit comes
// without the engine's code, so the engine itself is asked, down to the system's own error.
StorageTrouble LastTrouble(const QSqlDatabase &db);
// The trouble in words for the operator, e.g. "the disk is full".
QString TroubleReason(StorageTrouble trouble);
// True when the engine refused this one value (a constraint, a value too long): the next may pass.
bool IsValueRefused(const QSqlError &error);

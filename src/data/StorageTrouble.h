#pragma once

#include <QSqlDatabase>
#include <QString>

// What stopped the engine from writing, where the operator can do something about it.
enum class StorageTrouble {
    None,      // any other failure: the engine's message says what it is
    ReadOnly,  // the database file or its folder cannot be written
    DiskFull,  // no room left on the disk (or the file's own size limit)
    Locked     // another program holds the database
};

// Reads the engine's error code, as QSqlError::nativeErrorCode() gives it.
StorageTrouble TroubleOf(const QString &nativeErrorCode);
// The trouble of the last statement that failed on the connection.
StorageTrouble LastTrouble(const QSqlDatabase &db);

#pragma once

#include <QString>

class QSqlDatabase;
class QSqlError;

// Why the database refused a statement, as far as the operator can act on it.
enum class StoreFailure {
    None,
    // This value alone was refused (a constraint, a value too long); the next one may pass.
    ValueRefused,
    DiskFull,
    ReadOnly,
    Locked,
    // Anything else the engine reports: the database could not be written at all.
    Other,
};

StoreFailure ClassifyStoreFailure(const QSqlError &error);
// The same, asking the connection's engine, right after the failure, whether a write error
// was the system's "no space left", "quota" or "file too large".
StoreFailure ClassifyStoreFailure(const QSqlError &error, const QSqlDatabase &db);

// The failure in words for the operator, e.g. "the disk is full"; empty for None.
QString StoreFailureReason(StoreFailure failure);

#pragma once

#include <QString>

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

// The failure in words for the operator, e.g. "the disk is full"; empty for None.
QString StoreFailureReason(StoreFailure failure);

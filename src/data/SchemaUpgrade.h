#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// Why a database file could not be brought up to date: the engine's message and the
// statement it refused.
struct SchemaUpgradeFailure
{
    QString message;
    QString statement;
};

// The schema version this program reads and writes (the file's user_version).
inline constexpr int CurrentSchemaVersion = 6;

// Brings an older file up to the current schema in one transaction. On failure the file is
// left as it was and the failure is returned; a file already up to date is not touched.
std::optional<SchemaUpgradeFailure> UpgradeSchema(const QSqlDatabase &db);

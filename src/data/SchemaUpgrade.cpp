#include "data/SchemaUpgrade.h"

#include "data/CandidatePoolsScript.h"
#include "data/EngineHandle.h"

#include <QStringList>

#include <sqlite3.h>

namespace {

// A statement of the script as the operator should read it: without the comments before it.
QString statementText(const char *text)
{
    QStringList lines = QString::fromUtf8(text).trimmed().split(QLatin1Char('\n'));
    while (!lines.isEmpty() && (lines.first().startsWith(QLatin1String("--")) || lines.first().trimmed().isEmpty()))
        lines.removeFirst();
    return lines.join(QLatin1Char('\n'));
}

// Runs every statement of text in turn; on failure names the statement refused.
bool runStatements(sqlite3 *handle, const char *text, SchemaUpgradeFailure &failure)
{
    const char *next = text;
    while (*next) {
        sqlite3_stmt *statement = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(handle, next, -1, &statement, &tail) != SQLITE_OK) {
            failure.message = QString::fromUtf8(sqlite3_errmsg(handle));
            failure.statement = statementText(next).section(QLatin1Char(';'), 0, 0);
            return false;
        }
        int step = SQLITE_ROW;
        while (statement && step == SQLITE_ROW)
            step = sqlite3_step(statement);
        if (statement && step != SQLITE_DONE) {
            failure.message = QString::fromUtf8(sqlite3_errmsg(handle));
            failure.statement = statementText(sqlite3_sql(statement));
            sqlite3_finalize(statement);
            return false;
        }
        sqlite3_finalize(statement);
        next = tail;
    }
    return true;
}

// The file's schema version, or -1 with the failure when it cannot be read.
int schemaVersion(sqlite3 *handle, SchemaUpgradeFailure &failure)
{
    sqlite3_stmt *statement = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(handle, "pragma user_version", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int(statement, 0);
    else
        failure = {QString::fromUtf8(sqlite3_errmsg(handle)), QStringLiteral("pragma user_version")};
    sqlite3_finalize(statement);
    return version;
}

void rollBack(sqlite3 *handle)
{
    // Whatever fails here, the engine has already undone the transaction or will when the
    // connection closes; the failure that led here is the one to report.
    SchemaUpgradeFailure ignored;
    runStatements(handle, "rollback", ignored);
}

}

std::optional<SchemaUpgradeFailure> UpgradeSchema(const QSqlDatabase &db)
{
    sqlite3 *handle = EngineHandle(db);
    if (!handle)
        return SchemaUpgradeFailure{QStringLiteral("The database connection is not open."), QString()};
    SchemaUpgradeFailure failure;
    const int version = schemaVersion(handle, failure);
    if (version < 0)
        return failure;
    if (version >= CurrentSchemaVersion)
        return std::nullopt;

    // Immediate: no other writer can slip in between the check and the change.
    if (!runStatements(handle, "begin immediate", failure))
        return failure;
    // Read again inside the transaction: another program may have just done it.
    const int lockedVersion = schemaVersion(handle, failure);
    if (lockedVersion < 0 || lockedVersion >= CurrentSchemaVersion) {
        rollBack(handle);
        return lockedVersion >= 0 ? std::nullopt : std::optional(failure);
    }
    // Each script takes the file one version further; a file runs those it has not had.
    if ((lockedVersion < 1 && !runStatements(handle, CandidatePoolsScript, failure))
        || (lockedVersion < 2 && !runStatements(handle, NameRollViewsScript, failure))
        || (lockedVersion < 3 && !runStatements(handle, PhotoSourcesScript, failure))
        || (lockedVersion < 4 && !runStatements(handle, DrawJournalScript, failure))
        || (lockedVersion < 5 && !runStatements(handle, AbsentWinnersScript, failure))
        || !runStatements(handle, PrizeQuantitiesScript, failure) || !runStatements(handle, "commit", failure)) {
        rollBack(handle);
        return failure;
    }
    return std::nullopt;
}

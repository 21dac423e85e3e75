#include "data/SchemaUpgrade.h"

#include "data/CandidatePoolsScript.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

sqlite3 *engineHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

QString engineMessage(sqlite3 *handle)
{
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

// Runs one statement of text; returns false with the engine's message.
bool runOne(sqlite3 *handle, const char *text, QString &message)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, text, -1, &statement, nullptr) != SQLITE_OK) {
        message = engineMessage(handle);
        return false;
    }
    int step = SQLITE_ROW;
    while (statement && step == SQLITE_ROW)
        step = sqlite3_step(statement);
    const bool done = !statement || step == SQLITE_DONE;
    if (!done)
        message = engineMessage(handle);
    sqlite3_finalize(statement);
    return done;
}

int schemaVersion(sqlite3 *handle, QString &message)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, "pragma user_version", -1, &statement, nullptr) != SQLITE_OK) {
        message = engineMessage(handle);
        return -1;
    }
    int version = -1;
    if (sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int(statement, 0);
    else
        message = engineMessage(handle);
    sqlite3_finalize(statement);
    return version;
}

// A statement of the script as the operator should read it: without the comments before it.
QString statementText(const char *text)
{
    QStringList lines = QString::fromUtf8(text).trimmed().split(QLatin1Char('\n'));
    while (!lines.isEmpty() && (lines.first().startsWith(QLatin1String("--")) || lines.first().trimmed().isEmpty()))
        lines.removeFirst();
    return lines.join(QLatin1Char('\n'));
}

// Runs every statement of the script in turn; on failure names the statement refused.
bool runScript(sqlite3 *handle, const char *script, SchemaUpgradeFailure &failure)
{
    const char *next = script;
    while (*next) {
        sqlite3_stmt *statement = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(handle, next, -1, &statement, &tail) != SQLITE_OK) {
            failure.message = engineMessage(handle);
            failure.statement = statementText(next).section(QLatin1Char(';'), 0, 0);
            return false;
        }
        int step = SQLITE_ROW;
        while (statement && step == SQLITE_ROW)
            step = sqlite3_step(statement);
        if (statement && step != SQLITE_DONE) {
            failure.message = engineMessage(handle);
            failure.statement = statementText(sqlite3_sql(statement));
            sqlite3_finalize(statement);
            return false;
        }
        sqlite3_finalize(statement);
        next = tail;
    }
    return true;
}

}

bool UpgradeSchema(const QSqlDatabase &db, SchemaUpgradeFailure &failure)
{
    sqlite3 *handle = engineHandle(db);
    if (!handle) {
        failure = {QStringLiteral("The database connection is not open."), QString()};
        return false;
    }
    QString message;
    const int version = schemaVersion(handle, message);
    if (version < 0) {
        failure = {message, QStringLiteral("pragma user_version")};
        return false;
    }
    if (version >= CurrentSchemaVersion)
        return true;

    // Immediate: no other writer can slip in between the check and the change.
    const char *begin = "begin immediate";
    if (!runOne(handle, begin, message)) {
        failure = {message, QString::fromLatin1(begin)};
        return false;
    }
    // The version is read again inside the transaction: another program may have just done it.
    if (schemaVersion(handle, message) >= CurrentSchemaVersion) {
        runOne(handle, "rollback", message);
        return true;
    }
    if (!runScript(handle, CandidatePoolsScript, failure)) {
        QString ignored;
        runOne(handle, "rollback", ignored);
        return false;
    }
    if (!runOne(handle, "commit", message)) {
        failure = {message, QStringLiteral("commit")};
        QString ignored;
        runOne(handle, "rollback", ignored);
        return false;
    }
    return true;
}

/*
 * MarkAbsent takes the statements for the mode's table from NamesOf and holds the write lock for
 * the whole operation. It reads the row, checks that it is still a present winner of the grade,
 * counts the pool, sets absent, appends the journal entry and commits. Any DatabaseError thrown by
 * Run or AppendJournalEntry rolls everything back and becomes a failure text through Unwritable.
 */
#include "data/AbsentMark.h"

#include "data/DatabaseError.h"
#include "data/JournalAppend.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace {

// The row statement's columns are 0 text, 1 file (always empty in name mode), 2 grade and 3
// absent.
struct TableNames
{
    QString row;      // selects text, file, grade and mark of one row
    QString pool;     // counts the candidates
    QString mark;     // marks one row
    QString journalMode;
};

TableNames NamesOf(WinnerTable table)
{
    if (table == WinnerTable::Names)
        return {QStringLiteral("select wz, '', prize, absent from wz where id = ?"),
                QStringLiteral("select count(*) from roll_pool"), QStringLiteral("update wz set absent = 1 where id = ?"),
                JournalMode::Names};
    return {QStringLiteral("select xm, filename, class, absent from photo where id = ?"),
            QStringLiteral("select count(*) from photo_pool"), QStringLiteral("update photo set absent = 1 where id = ?"),
            JournalMode::Photos};
}

// Throws on a failed prepare or exec, so one catch in MarkAbsent handles every step.
void Run(QSqlQuery &query, const QString &statement, const QVariantList &values = {})
{
    if (!query.prepare(statement))
        throw DatabaseError(query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw DatabaseError(query.lastError());
}

// Prefers the trouble in the error's own code, then the connection's last trouble; with neither,
// it uses the engine's message.
QString Unwritable(const QSqlDatabase &db, const DatabaseError &error)
{
    StorageTrouble trouble = error.trouble();
    if (trouble == StorageTrouble::None)
        trouble = LastTrouble(db);
    const QString reason = trouble == StorageTrouble::None ? error.message() : TroubleReason(trouble);
    return QStringLiteral("The mark could not be written: %1.").arg(reason);
}

}

Outcome<> MarkAbsent(const QSqlDatabase &db, WinnerTable table, qint64 id, const QString &grade)
{
    const TableNames names = NamesOf(table);
    QSqlQuery query(db);
    // The write lock comes first, so the row cannot change between the look and the mark.
    if (!query.exec(QStringLiteral("begin immediate")))
        return Outcome<>::failure(Unwritable(db, DatabaseError(query.lastError())));
    try {
        Run(query, names.row, {id});
        // Present means the row exists, its grade is not null and equals grade, and its absent
        // column is still null.
        const bool present = query.next() && !query.value(2).isNull() && query.value(2).toString() == grade
                             && query.value(3).isNull();
        if (!present) {
            // The select is finished before the rollback, so no statement of this connection is
            // still reading.
            query.finish();
            QSqlQuery(db).exec(QStringLiteral("rollback"));
            return Outcome<>::failure(
                QStringLiteral("It is no longer a present winner of \"%1\"; nothing was changed.").arg(grade));
        }
        JournalEntry entry;
        entry.kind = JournalKind::Absent;
        entry.mode = names.journalMode;
        entry.grade = grade;
        // The winner's text and file are copied out before the query is reused.
        entry.winners = {{id, query.value(0).toString(), query.value(1).toString()}};
        query.finish();
        Run(query, names.pool);
        // The pool is counted inside the lock, before the row is marked.
        entry.pool = query.next() ? query.value(0).toLongLong() : 0;
        query.finish();
        Run(query, names.mark, {id});
        // Written in the same transaction, so the mark and its journal entry are kept or undone
        // together.
        AppendJournalEntry(db, entry);
        if (!query.exec(QStringLiteral("commit")))
            throw DatabaseError(query.lastError());
    } catch (const DatabaseError &error) {
        // The reason is worked out before the rollback, whose own statement could replace the
        // connection's last error.
        const QString why = Unwritable(db, error);
        QSqlQuery(db).exec(QStringLiteral("rollback"));
        return Outcome<>::failure(why);
    }
    // A default Outcome<> carries a value and so means success.
    return {};
}

#include "data/EntryInserts.h"

#include "data/DatabaseError.h"
#include "data/JournalAppend.h"
#include "data/StatementOutcome.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// How many entries go in between two questions to carryOn.
constexpr int EntriesPerStep = 500;

EntryInsertOutcome failed(QSqlDatabase &db, const QSqlError &error, bool inTransaction)
{
    EntryInsertOutcome outcome;
    outcome.failed = true;
    outcome.trouble = TroubleOf(error.nativeErrorCode());
    if (outcome.trouble == StorageTrouble::None)
        outcome.trouble = LastTrouble(db);
    outcome.engineMessage = error.text();
    if (inTransaction)
        db.rollback();
    return outcome;
}

// Adds the entry, or with Skip leaves it out when wz holds its text; the text index makes the
// look-up as cheap as the insert's own index update.
bool insertEntry(QSqlQuery &query, const QString &entry, RepeatedEntries repeated)
{
    if (repeated == RepeatedEntries::Add)
        return query.exec(QStringLiteral("insert into wz(wz) values(") + Quoted(entry) + u')');
    query.bindValue(0, entry);
    query.bindValue(1, entry);
    return query.exec();
}

}

EntryInsertOutcome InsertEntryRows(QSqlDatabase db, const QStringList &entries, RepeatedEntries repeated,
                                   const std::function<bool(int done)> &carryOn)
{
    QSqlQuery query(db);
    // Taking the write lock up front means a store that cannot be written says so once,
    // instead of every row waiting out the busy time.
    if (!query.exec(QStringLiteral("begin immediate")))
        return failed(db, query.lastError(), false);
    if (repeated == RepeatedEntries::Skip
        && !query.prepare(QStringLiteral("insert into wz(wz) select ? where not exists (select 1 from wz where wz = ?)")))
        return failed(db, query.lastError(), true);
    EntryInsertOutcome outcome;
    for (int i = 0; i < entries.size(); ++i) {
        if (carryOn && i % EntriesPerStep == 0 && !carryOn(i)) {
            db.rollback();
            EntryInsertOutcome cancelled;
            cancelled.cancelled = true;
            return cancelled;
        }
        if (insertEntry(query, entries[i], repeated)) {
            if (query.numRowsAffected() > 0)
                ++outcome.added;
            else
                ++outcome.present;
            continue;
        }
        // A refused value undoes its own insert alone; anything else ends the run, all of it.
        if (!IsValueRefused(query.lastError()))
            return failed(db, query.lastError(), true);
        ++outcome.refused;
    }
    query.finish();
    if (carryOn)
        carryOn(int(entries.size()));
    // The run is told once in the journal, with the rows it left, and kept only with its entry.
    try {
        AppendParticipantsEntry(db, JournalKind::Import, JournalMode::Names);
    } catch (const DatabaseError &error) {
        return failed(db, QSqlError(QString(), error.message(), QSqlError::StatementError, error.nativeCode()), true);
    }
    if (!db.commit())
        return failed(db, db.lastError(), true);
    return outcome;
}

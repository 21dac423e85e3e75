/*
 * Reads the journal table into memory, checks its hash chain, and replays its entries to test
 * whether each current winner in the wz and photo tables is explained. ReadJournal runs first, and
 * both ChainFault and WinnerFault work on the StoredJournal it returns; WinnerFault also reads db
 * again. The replay keeps one Account per mode, fed by take in seq order, and firstUnexplained
 * then compares each table's winners with the awards that result. Each check stops at the first
 * fault and reports it in words, while failures to read the database come back as Outcome
 * failures.
 */
#include "data/JournalAudit.h"

#include "data/DrawsNotUndone.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Where the journal last put a row of one mode: the grade, the entry that said so, and the
// entry that marked it absent (0 while present).
struct Award
{
    QString grade;
    // The seq of the draw that gave the award; an undo removes the award only while this still
    // equals the undone draw's seq.
    qint64 seq = 0;
    qint64 absentSeq = 0;
};

using Awards = QHash<qint64, Award>;

// The journal's account of one mode: who holds which grade, and the draws not undone, latest
// last.
struct Account
{
    Awards awards;
    DrawsNotUndone draws;
};

QString failureOf(const QSqlQuery &query)
{
    return QStringLiteral("The database cannot be read: %1").arg(query.lastError().text());
}

// Takes entry into account; says what does not fit, or nothing.
QString take(Account &account, const JournalEntry &entry)
{
    // Called for every entry before the kind is looked at, so the draws not undone track every
    // entry; the result matters only for an Undo, as the draw it undoes, null when none is left.
    const JournalEntry *undone = account.draws.follow(entry);
    if (entry.kind == JournalKind::Reinitialisation) {
        // Every award of this mode is forgotten, so a winner from before a re-initialisation is
        // explained only by a later draw.
        account.awards.clear();
    } else if (entry.kind == JournalKind::Draw) {
        // A later draw of the same row replaces its award, which also resets any absent mark to 0.
        for (const JournalWinner &winner : entry.winners)
            account.awards.insert(winner.id, {entry.grade, entry.seq, 0});
    } else if (entry.kind == JournalKind::Undo) {
        if (!undone)
            return QStringLiteral("Entry %1 undoes a draw, but no draw of its mode is left to undo.").arg(entry.seq);
        // The undo must repeat the draw exactly: same grade, and the same winners field by field
        // in the same order.
        if (undone->grade != entry.grade || undone->winners != entry.winners)
            return QStringLiteral("Entry %1 undoes entry %2, but names other winners.").arg(entry.seq).arg(undone->seq);
        // A row whose award came from another draw, or that has no award (value() gives seq 0), is
        // left alone.
        for (const JournalWinner &winner : undone->winners)
            if (account.awards.value(winner.id).seq == undone->seq)
                account.awards.remove(winner.id);
    } else if (entry.kind == JournalKind::Absent) {
        for (const JournalWinner &winner : entry.winners) {
            const auto award = account.awards.find(winner.id);
            // The row must hold an award of this grade that is not yet absent, so marking the same
            // winner absent twice is a fault.
            if (award == account.awards.end() || award->grade != entry.grade || award->absentSeq != 0)
                return QStringLiteral("Entry %1 marks row %2 absent, but the journal has no such present winner of \"%3\".")
                    .arg(entry.seq).arg(winner.id).arg(entry.grade);
            // Edits the award in place through the hash iterator.
            award->absentSeq = entry.seq;
        }
    }
    // Import, Clear and any other kind leave the account unchanged.
    return QString();
}

// The mismatch of one current winner with what the journal gave it, or empty.
QString winnerMismatch(const QString &table, qint64 id, const QString &text, const QString &grade, bool absent,
                       const Awards &awards)
{
    const QString winner = QStringLiteral("The winner in %1 row %2 (\"%3\", grade \"%4\")").arg(table).arg(id).arg(text, grade);
    // The checks run in order (in the journal, same grade, absent mark agreeing both ways) and the
    // first that fails gives the message.
    const auto award = awards.constFind(id);
    if (award == awards.cend())
        return winner + QStringLiteral(" is not in the journal.");
    if (award->grade != grade)
        return winner + QStringLiteral(" won \"%1\" by the journal (entry %2).").arg(award->grade).arg(award->seq);
    if (absent && award->absentSeq == 0)
        return winner + QStringLiteral(" is marked absent, but the journal does not say so.");
    if (!absent && award->absentSeq != 0)
        return winner + QStringLiteral(" is absent by the journal (entry %1), but not marked so.").arg(award->absentSeq);
    return QString();
}

// The first winner of a table the awards do not explain, empty when all are, or why the
// table cannot be read. select gives id, text, grade and the absent mark.
Outcome<QString> firstUnexplained(const QSqlDatabase &db, const QString &table, const QString &select, const Awards &awards)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(select))
        return Outcome<QString>::failure(failureOf(query));
    while (query.next()) {
        const QString mismatch = winnerMismatch(table, query.value(0).toLongLong(), query.value(1).toString(),
                                                query.value(2).toString(), !query.value(3).isNull(), awards);
        // Rows come in id order, so the lowest unexplained id is the one reported.
        if (!mismatch.isEmpty())
            return mismatch;
    }
    // After the loop, a valid error tells a failed step apart from a normal end of rows.
    if (query.lastError().isValid())
        return Outcome<QString>::failure(failureOf(query));
    return QString();
}

}

Outcome<StoredJournal> ReadJournal(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Testing sqlite_master first gives a file without a journal its own message instead of an
    // engine error about a missing table.
    if (!query.exec(QStringLiteral("select count(*) from sqlite_master where type='table' and name='journal'")))
        return Outcome<StoredJournal>::failure(failureOf(query));
    if (!query.next() || query.value(0).toInt() == 0)
        return Outcome<StoredJournal>::failure(QStringLiteral("The database has no draw journal."));
    if (!query.exec(QStringLiteral("select seq, utc, local, kind, mode, grade, pool, winners, previous, hash"
                                   " from journal order by seq")))
        return Outcome<StoredJournal>::failure(failureOf(query));
    StoredJournal journal;
    while (query.next()) {
        JournalEntry entry;
        entry.seq = query.value(0).toLongLong();
        entry.utc = query.value(1).toString();
        entry.local = query.value(2).toString();
        entry.kind = query.value(3).toString();
        entry.mode = query.value(4).toString();
        entry.grade = query.value(5).toString();
        entry.pool = query.value(6).toLongLong();
        // An entry whose winners cannot be parsed is still kept, with no winners; only the first
        // such seq is recorded, and 0 means none, since seq starts at 1.
        const std::optional<QList<JournalWinner>> winners = WinnersFromJson(query.value(7).toString().toUtf8());
        if (winners)
            entry.winners = *winners;
        else if (journal.firstUnreadable == 0)
            journal.firstUnreadable = entry.seq;
        entry.previous = query.value(8).toString();
        entry.hash = query.value(9).toString();
        journal.entries.append(entry);
    }
    if (query.lastError().isValid())
        return Outcome<StoredJournal>::failure(failureOf(query));
    return journal;
}

QString ChainFault(const StoredJournal &journal)
{
    qint64 expected = 1;
    QString previous;
    for (const JournalEntry &entry : journal.entries) {
        // Seq must run 1, 2, 3 without gaps; with entries 1, 2, 4 the message is "Entry 3 is
        // missing: entry 4 follows entry 2."
        if (entry.seq != expected)
            return expected == 1 ? QStringLiteral("Entry 1 is missing: the journal begins at entry %1.").arg(entry.seq)
                                 : QStringLiteral("Entry %1 is missing: entry %2 follows entry %3.")
                                       .arg(expected).arg(entry.seq).arg(expected - 1);
        // Tested before the hash so that the message names the cause; with its winners emptied the
        // entry would fail the hash as well.
        if (entry.seq == journal.firstUnreadable)
            return QStringLiteral("Entry %1 does not match its hash: its winners cannot be read.").arg(entry.seq);
        // The hash is taken again over the stored fields, previous included, so any changed field
        // shows here.
        if (EntryHash(entry) != entry.hash)
            return QStringLiteral("Entry %1 does not match its hash.").arg(entry.seq);
        // The first entry must have an empty previous, and each later one the hash of the entry
        // before it.
        if (entry.previous != previous)
            return QStringLiteral("Entry %1 does not follow entry %2: the previous hash differs.").arg(entry.seq).arg(expected - 1);
        previous = entry.hash;
        ++expected;
    }
    return QString();
}

Outcome<QString> WinnerFault(const QSqlDatabase &db, const StoredJournal &journal)
{
    Account names;
    Account photos;
    for (const JournalEntry &entry : journal.entries) {
        // Entries whose mode is not names are replayed into the photo account.
        const QString misfit = take(entry.mode == JournalMode::Names ? names : photos, entry);
        if (!misfit.isEmpty())
            return misfit;
    }
    const Outcome<QString> nameFault = firstUnexplained(
        db, QStringLiteral("wz"), QStringLiteral("select id, wz, prize, absent from wz where prize is not null order by id"),
        names.awards);
    // The photo table is read only when every wz winner is explained and the read succeeded.
    if (!nameFault.ok() || !nameFault.value().isEmpty())
        return nameFault;
    return firstUnexplained(db, QStringLiteral("photo"),
                            QStringLiteral("select id, xm, class, absent from photo where class is not null order by id"),
                            photos.awards);
}

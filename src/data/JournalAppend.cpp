/*
 * Appends entries to a hash-chained journal. AppendJournalEntry takes the last seq and hash,
 * numbers the new entry one higher and links it to that hash, stamps it in UTC and local time,
 * hashes it and inserts it, throwing DatabaseError on failure. It opens no transaction itself.
 * AppendParticipantsEntry records a kind with the current row count as its pool.
 */
#include "data/JournalAppend.h"

#include "data/DatabaseError.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

void AppendJournalEntry(const QSqlDatabase &db, JournalEntry entry)
{
    QSqlQuery last(db);
    if (!last.exec(QStringLiteral("select seq, hash from journal order by seq desc limit 1")))
        throw DatabaseError(last.lastError());
    // An empty journal starts at seq 1 with an empty previous; a last seq of 7 gives 8.
    entry.seq = 1;
    entry.previous.clear();
    if (last.next()) {
        entry.seq = last.value(0).toLongLong() + 1;
        entry.previous = last.value(1).toString();
    }
    last.finish();

    // One instant, written both ways: the audit compares UTC, the room reads local time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    entry.utc = now.toString(Qt::ISODate);
    // Local time carries its explicit offset, such as +02:00, in the ISO text.
    entry.local = now.toLocalTime().toOffsetFromUtc(now.toLocalTime().offsetFromUtc()).toString(Qt::ISODate);
    // The hash is computed only after seq, previous and both times are set, so it covers them.
    entry.hash = EntryHash(entry);

    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into journal(seq, utc, local, kind, mode, grade, pool, winners, previous, hash)"
                                  " values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // An empty text is stored empty, not null: the columns refuse null.
    const auto text = [](const QString &value) { return QVariant(value.isNull() ? QString::fromLatin1("") : value); };
    for (const QVariant &value : {QVariant(entry.seq), text(entry.utc), text(entry.local), text(entry.kind), text(entry.mode),
                                  text(entry.grade), QVariant(entry.pool), text(QString::fromUtf8(WinnersJson(entry.winners))),
                                  text(entry.previous), text(entry.hash)})
        insert.addBindValue(value);
    if (!insert.exec())
        throw DatabaseError(insert.lastError());
}

void AppendParticipantsEntry(const QSqlDatabase &db, const QString &kind, const QString &mode)
{
    QSqlQuery count(db);
    // Any mode other than Names counts photo.
    if (!count.exec(mode == JournalMode::Names ? QStringLiteral("select count(*) from wz")
                                               : QStringLiteral("select count(*) from photo"))
        || !count.next())
        throw DatabaseError(count.lastError());
    JournalEntry entry;
    entry.kind = kind;
    entry.mode = mode;
    entry.pool = count.value(0).toLongLong();
    // The count query is finished before the append runs its own statements.
    count.finish();
    AppendJournalEntry(db, entry);
}

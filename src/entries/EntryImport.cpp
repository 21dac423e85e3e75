#include "entries/EntryImport.h"

#include "data/DatabaseError.h"
#include "data/Statement.h"
#include "data/StatementRoutines.h"
#include "data/TDataModule2.h"
#include "platform/TextEncoding.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

QStringList GeneratedEntries(const QString &prefix, qint64 from, qint64 to)
{
    QStringList entries;
    if (to < from)
        return entries;
    entries.reserve(int(qMin<qint64>(to - from + 1, MaxGenerationSpan + 1)));
    for (qint64 n = from; n <= to; ++n)
        entries.append(prefix + QString::number(n));
    return entries;
}

QStringList EntryLinesOfFile(const QByteArray &bytes)
{
    QStringList lines;
    for (const TextLine &line : SplitLines(DecodeText(bytes).text))
        lines.append(line.text);
    return lines;
}

EntryTally InsertEntries(const QStringList &entries, Statement &statement)
{
    QSqlDatabase db = TDataModule2::programConnection();
    // One transaction spares a disk sync per row; taking the write lock up front means a store
    // that cannot be written says so once, instead of every row waiting out the busy time.
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("begin immediate")))
        throw DatabaseError(begin.lastError().text());
    EntryTally tally;
    for (const QString &entry : entries) {
        // A refused insert undoes itself alone; the rows before it stay in the transaction.
        try {
            statement.close();
            statement.setText(QStringLiteral("insert into wz(wz) values(") + Quoted(entry) + u')');
            statement.execute();
            ++tally.added;
        } catch (const DatabaseError &) {
            ++tally.refused;
        }
    }
    statement.close();
    if (!db.commit()) {
        const QString message = db.lastError().text();
        db.rollback();
        throw DatabaseError(message);
    }
    return tally;
}

QString ClosingMessage(const QString &done, const EntryTally &tally)
{
    if (tally.refused == 0)
        return done;
    return QStringLiteral("%1 %2 entries added, %3 refused by the database.")
        .arg(done)
        .arg(tally.added)
        .arg(tally.refused);
}

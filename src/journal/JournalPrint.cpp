/*
 * Builds the print's SQL statement and page footer and hands them to the reporting library's
 * footer report. A missing connection string and a failed report both end in one message to the
 * operator.
 */
#include "journal/JournalPrint.h"

#include "journal/JournalRows.h"
#include "platform/MessageBoxes.h"
#include "winners/ReportLibrary.h"

namespace JournalPrint {

QString Statement(const StoredJournal &journal)
{
    // Only the entries read: a print and the window it came from show the same journal, and the
    // footer's hash is that of the last printed row.
    const qint64 last = journal.entries.isEmpty() ? 0 : journal.entries.last().seq;
    // Winners whose JSON is invalid print the same placeholder the grid shows. The time keeps the
    // first 19 characters of the local stamp, with 'T' turned into a space.
    return QStringLiteral(
               "select seq as number, replace(substr(local,1,19),'T',' ') as time, kind, mode, grade, pool, "
               "case when json_valid(winners) then "
               "(select group_concat(json_extract(value,'$.text'), ', ') from json_each(winners)) "
               "else '%1' end as winners, substr(hash,1,16) as hash from journal where seq <= %2 order by seq")
        .arg(JournalRows::UnreadableWinners)
        .arg(last);
}

QString Footer(const StoredJournal &journal)
{
    if (journal.entries.isEmpty())
        return QStringLiteral("Last hash: none, the journal is empty");
    const JournalEntry &last = journal.entries.last();
    return QStringLiteral("Last hash (entry %1): %2").arg(last.seq).arg(last.hash);
}

void Print(const StoredJournal &journal)
{
    const Outcome<QString> connection = ReportLibrary::ConnectionString();
    const Outcome<> outcome =
        connection.ok() ? ReportLibrary::FooterReport(connection.value(), Statement(journal),
                                                      QStringLiteral("Draw journal"), Footer(journal))
                        : Outcome<>::failure(connection.why());
    if (!outcome.ok())
        MessageBoxes::ShowMessage(QStringLiteral("The draw journal could not be printed.\n%1").arg(outcome.why()));
}

}

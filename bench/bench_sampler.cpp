// What the candidate pools cost and save: the roll's picks at large pools, the pre-draw
// count, and the bulk changes of the Options pages with the pools' triggers at work.
// Run by hand: build/bench/bench_sampler. Prints one line per figure with its goal.
#include "support/EarlierSchema.h"
#include "support/OwnConnection.h"
#include "support/ProgramFolder.h"

#include "data/PhotoSampler.h"
#include "data/SchemaUpgrade.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Cleared by any report whose goal was missed and read only for the closing line; main returns 0
// either way.
bool allMet = true;

// A goalMs of 0 or less marks a figure printed without a verdict, which is how the comparison
// baselines are shown.
void report(const QString &what, double ms, double goalMs = 0)
{
    QString verdict;
    if (goalMs > 0) {
        const bool met = ms <= goalMs;
        allMet = allMet && met;
        verdict = QStringLiteral("goal <= %1 ms  %2").arg(goalMs).arg(met ? QStringLiteral("met") : QStringLiteral("MISSED"));
    }
    std::printf("%-72s %10.3f ms   %s\n", qPrintable(what), ms, qPrintable(verdict));
    std::fflush(stdout);
}

double timeOnce(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Times work runs times and returns the middle value after sorting; with the odd counts used here
// (301, 21 and 5) it is the true median, index 2 of 5.
double median(int runs, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i)
        times.append(timeOnce(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Any failed statement aborts the bench, so no figure comes from a step that half ran.
void run(OwnConnection &c, const QString &statement)
{
    if (!c.run(statement))
        qFatal("%s", qPrintable(c.error()));
}

// Reads every row, as the roll does with each tick's statement text.
int rowsOf(OwnConnection &c, const QString &statement)
{
    // Forward-only lets the driver step through rows without keeping earlier ones; every row is
    // still fetched and counted.
    QSqlQuery query(c.db());
    query.setForwardOnly(true);
    if (!query.exec(statement))
        qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    int rows = 0;
    while (query.next())
        ++rows;
    return rows;
}

// Inserts count rows with a prepared, bound statement in one transaction, as an import does.
void insertRows(OwnConnection &c, const QString &statement, int count)
{
    // All inserts share one transaction, and each binds a zero-padded name, so 42 becomes "Ticket
    // 0000042".
    run(c, QStringLiteral("begin"));
    QSqlQuery query(c.db());
    query.prepare(statement);
    for (int i = 0; i < count; ++i) {
        query.addBindValue(QStringLiteral("Ticket %1").arg(i, 7, 10, QLatin1Char('0')));
        if (!query.exec())
            qFatal("%s", qPrintable(query.lastError().text()));
    }
    run(c, QStringLiteral("commit"));
}

void fillEntries(OwnConnection &c, int count)
{
    // The recursive select counts i from 1 to count, so count 3 adds Ticket 1, Ticket 2 and Ticket
    // 3 in one statement.
    run(c, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1)"
                          " insert into wz(wz) select 'Ticket ' || i from n").arg(count));
}

void fillPhotos(OwnConnection &c, int count)
{
    run(c, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1)"
                          " insert into photo(xm,filename) select 'P' || i, '/photos/p' || i || '.jpg' from n").arg(count));
}

// A database file of the earlier schema, without pools, for comparison.
void makeEarlierFile(const QString &file)
{
    OwnConnection c(file);
    if (!c.runAll(EarlierSchema()))
        qFatal("%s", qPrintable(c.error()));
}

// Each of wz1, wz6 and wz10 must return exactly 1, 6 or 10 rows per read, or the run aborts; the
// median of 301 reads is judged against goal. The plain random-order read runs only 5 times and
// carries no goal.
void rollFigures(OwnConnection &c, const QString &size, double goal)
{
    for (int k : {1, 6, 10}) {
        const double ms = median(301, [&] {
            if (rowsOf(c, QStringLiteral("select wz from wz%1").arg(k)) != k)
                qFatal("short roll");
        });
        report(QStringLiteral("select wz from wz%1, %2 candidates").arg(k).arg(size), ms, goal);
    }
    report(QStringLiteral("  the earlier plain random order of 10, %1 candidates").arg(size),
           median(5, [&] { rowsOf(c, QStringLiteral("select wz from name_candidates order by random() limit 10")); }));
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Candidate pools: picks, pre-draw count and bulk changes\n\n");

    {
        // This block times the earlier schema as a baseline with no goals, and its folder is gone
        // before the current one is made.
        ProgramFolder earlier(false);
        makeEarlierFile(earlier.file(QStringLiteral("db.MDB")));
        OwnConnection plain(earlier.file(QStringLiteral("db.MDB")));
        // With synchronous=full, SQLite waits for the disk on each commit, so both schemas pay the
        // same commit cost.
        run(plain, QStringLiteral("pragma synchronous=full"));
        report(QStringLiteral("without pools: generation of 10 001 entries, one transaction"),
               timeOnce([&] { insertRows(plain, QStringLiteral("insert into wz(wz) values(?)"), 10001); }));
        // Emptied between the two imports, so the 100 000-line import starts from an empty table.
        run(plain, QStringLiteral("delete from wz"));
        report(QStringLiteral("without pools: import of 100 000 lines, one transaction"),
               timeOnce([&] { insertRows(plain, QStringLiteral("insert into wz(wz) values(?)"), 100000); }));
        report(QStringLiteral("without pools: clearing 100 000 entries"), timeOnce([&] { run(plain, QStringLiteral("delete from wz")); }));

        // The one-off wait at the first start of the new program on a big file of the old one.
        fillEntries(plain, 1000000);
        fillPhotos(plain, 10000);
        // UpgradeSchema returns a failure only when it fails; its message and statement are
        // printed as the run aborts.
        report(QStringLiteral("bringing an earlier file of 1 000 000 entries, 10 000 photos up to date"), timeOnce([&] {
                   if (const std::optional<SchemaUpgradeFailure> failure = UpgradeSchema(plain.db()))
                       qFatal("%s: %s", qPrintable(failure->message), qPrintable(failure->statement));
               }));
    }

    ProgramFolder folder;
    OwnConnection c(folder.file(QStringLiteral("db.MDB")));
    run(c, QStringLiteral("pragma synchronous=full"));
    // Ten rows go into zb1 before any entries; the later re-initialising steps delete wz rows
    // named Preset 0 to Preset 9.
    for (int i = 0; i < 10; ++i)
        run(c, QStringLiteral("insert into zb1(wz,prize) values('Preset %1','First Prize')").arg(i));

    // Goals are in milliseconds: 300 here and 1000 for the import below.
    report(QStringLiteral("generation of 10 001 entries, one transaction"),
           timeOnce([&] { insertRows(c, QStringLiteral("insert into wz(wz) values(?)"), 10001); }), 300);
    report(QStringLiteral("clearing 10 001 entries"), timeOnce([&] { run(c, QStringLiteral("delete from wz")); }));
    report(QStringLiteral("import of 100 000 lines, one transaction"),
           timeOnce([&] { insertRows(c, QStringLiteral("insert into wz(wz) values(?)"), 100000); }), 1000);
    report(QStringLiteral("every one of 100 000 entries drawn"),
           timeOnce([&] { run(c, QStringLiteral("update wz set prize='First Prize'")); }));
    report(QStringLiteral("re-initialising 100 000 winners and 10 presets"), timeOnce([&] {
               run(c, QStringLiteral("update wz set prize=null where prize is not null"));
               for (int i = 0; i < 10; ++i)
                   run(c, QStringLiteral("delete from wz where wz='Preset %1'").arg(i));
           }));
    rollFigures(c, QStringLiteral("100 000"), 1);
    report(QStringLiteral("clearing 100 000 entries"), timeOnce([&] { run(c, QStringLiteral("delete from wz")); }));

    report(QStringLiteral("100 000 photos imported, one statement"), timeOnce([&] { fillPhotos(c, 100000); }));
    // Each pick must return exactly count photos, checked over 301 runs, or the run aborts with
    // the error the call filled in.
    for (int count : {1, 6}) {
        const double ms = median(301, [&] {
            QList<UndrawnPhoto> picks;
            QString error;
            QString statement;
            if (!PickUndrawnPhotos(c.db(), count, picks, error, statement) || picks.size() != count)
                qFatal("short pick: %s", qPrintable(error));
        });
        report(QStringLiteral("PickUndrawnPhotos(%1), 100 000 photos").arg(count), ms, 1);
    }
    report(QStringLiteral("  the earlier plain random order of 6, 100 000 photos"), median(5, [&] {
               rowsOf(c, QStringLiteral("select id,filename,xm from photo where class is null order by random() limit 6"));
           }));
    // Judged at 50 ms, the median of 21 counts of undrawn photos.
    report(QStringLiteral("pre-draw count, 100 000 photos"),
           median(21, [&] { rowsOf(c, QStringLiteral("select count(*) from photo where class is null")); }), 50);
    report(QStringLiteral("every one of 100 000 photos drawn"),
           timeOnce([&] { run(c, QStringLiteral("update photo set class='First Prize'")); }));
    report(QStringLiteral("re-initialising 100 000 photos"), timeOnce([&] { run(c, QStringLiteral("update photo set class=null")); }));
    report(QStringLiteral("clearing 100 000 photos"), timeOnce([&] { run(c, QStringLiteral("delete from photo")); }));

    report(QStringLiteral("1 000 000 entries added, one statement"), timeOnce([&] { fillEntries(c, 1000000); }));
    rollFigures(c, QStringLiteral("1 000 000"), 1);
    report(QStringLiteral("pre-draw count, 1 000 000 entries"),
           median(21, [&] { rowsOf(c, QStringLiteral("select count(*) from wz where prize is null")); }), 50);
    // Names i × 997 pick Ticket 997, 1994, … 9970, each counted and then given a prize, one
    // statement at a time.
    report(QStringLiteral("Draw of 10 lines (count and update each), 1 000 000 entries"), timeOnce([&] {
               for (int i = 1; i <= 10; ++i) {
                   rowsOf(c, QStringLiteral("select count(*) from wz where wz='Ticket %1'").arg(i * 997));
                   run(c, QStringLiteral("update wz set prize='First Prize' where wz='Ticket %1'").arg(i * 997));
               }
           }));
    report(QStringLiteral("re-initialising 10 winners, 1 000 000 entries"), timeOnce([&] {
               run(c, QStringLiteral("update wz set prize=null where prize is not null"));
               for (int i = 0; i < 10; ++i)
                   run(c, QStringLiteral("delete from wz where wz='Preset %1'").arg(i));
           }));

    // The verdict is only printed; the exit code stays 0 whether or not goals were met.
    std::printf("\n%s\n", allMet ? "All goals met." : "Some goals MISSED.");
    return 0;
}

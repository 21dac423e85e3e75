// The rolls' candidate pools: they hold exactly the candidates of the plain selection after
// every kind of change, and the picks from them are uniform, also while the pool changes.
#include "support/OwnConnection.h"
#include "support/PoolCheck.h"
#include "support/ProgramFolder.h"

#include "data/PhotoSampler.h"

#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QtTest>

namespace {

// Upper chi-square points that a fair pick exceeds with probability 1e-6.
const double Bound9 = 44.81;
// Bound9 serves the ten bins of binChiSquare (9 degrees of freedom), and Bound14 serves the
// fifteen pairs (14 degrees of freedom).
const double Bound14 = 54.64;

// Entries Ann, Bob twice and Cy; presets Zed twice, Ann (also an entry) and one without a
// text; photos 1 to 5, photo 2 drawn.
const QString Start = QStringLiteral(
    "insert into wz(wz) values('Ann');insert into wz(wz) values('Bob');insert into wz(wz) values('Bob');"
    "insert into wz(wz) values('Cy');"
    "insert into zb1(wz,prize) values('Zed','First Prize');insert into zb1(wz,prize) values('Zed','Second Prize');"
    "insert into zb1(wz,prize) values('Ann','First Prize');insert into zb1(wz,prize) values(null,'First Prize');"
    "insert into photo(id,xm,filename) values(1,'P1','/p/1.jpg');insert into photo(id,xm,filename) values(2,'P2','/p/2.jpg');"
    "insert into photo(id,xm,filename) values(3,'P3','/p/3.jpg');insert into photo(id,xm,filename) values(4,'P4','/p/4.jpg');"
    "insert into photo(id,xm,filename) values(5,'P5','/p/5.jpg');update photo set class='First Prize' where id=2");

// Statistic of how evenly values of [0, 1) fill ten equal bins.
double binChiSquare(const QList<double> &values)
{
    // Values are sorted into ten bins by their first decimal digit. qMin keeps a value that
    // reaches 1 through rounding in bin 9. With 4000 values each bin expects 400, and the
    // statistic sums (seen - expected)^2 / expected.
    QList<int> bins(10, 0);
    for (double value : values)
        ++bins[qMin(9, int(value * 10))];
    const double expected = values.size() / 10.0;
    double sum = 0;
    for (int seen : bins)
        sum += (seen - expected) * (seen - expected) / expected;
    return sum;
}

double countChiSquare(const QMap<QString, int> &counts, int kinds, int draws)
{
    const double expected = double(draws) / kinds;
    // A kind never seen is missing from counts, yet it still contributes (0 - e)^2 / e = e, so the
    // sum starts with e times the number of missing kinds. For example, 6000 draws over 15 pairs
    // expect 400 each, and one unseen pair alone adds 400.
    double sum = double(kinds - counts.size()) * expected;
    for (int seen : counts)
        sum += (seen - expected) * (seen - expected) / expected;
    return sum;
}

}

class CandidatePoolsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void poolStaysExact_data();
    void poolStaysExact();
    void poolStaysExactUnderRandomChanges();
    void rollQueriesYieldDistinctCandidates_data();
    void rollQueriesYieldDistinctCandidates();
    void everyNamePairIsEquallyLikely();
    void everyPhotoPairIsEquallyLikely();
    void namesStayUniformWhileThePoolChanges();
    void photosStayUniformWhileThePoolChanges();
    void photosArePickedOnAWorkerThread();
    void workerPicksStayWholeWhileTheWindowWrites();
};

void CandidatePoolsTest::poolStaysExact_data()
{
    // Each row applies one change to the Start state. The rows cover duplicate texts, presets
    // shadowed by entries, null and empty texts, winners and the empty grade, changed ids, one
    // transaction with many statements, and a rollback.
    QTest::addColumn<QString>("change");
    QTest::newRow("entry added") << QStringLiteral("insert into wz(wz) values('Dee')");
    QTest::newRow("entry added with a preset's text") << QStringLiteral("insert into wz(wz) values('Zed')");
    QTest::newRow("entry added as a winner") << QStringLiteral("insert into wz(wz,prize) values('Dee','First Prize')");
    QTest::newRow("preset text drawn") << QStringLiteral("insert into wz(wz,prize) values('Zed','First Prize')");
    // An empty text is a value distinct from null, so entries and presets with '' are tried here
    // and null in the next row.
    QTest::newRow("entry with an empty text") << QStringLiteral("insert into wz(wz) values('');insert into zb1(wz) values('')");
    QTest::newRow("entry without a text") << QStringLiteral("insert into wz(wz) values(null)");
    QTest::newRow("entry deleted") << QStringLiteral("delete from wz where wz='Cy'");
    QTest::newRow("entry with a preset's text deleted") << QStringLiteral("delete from wz where wz='Ann'");
    QTest::newRow("one of two equal entries deleted")
        << QStringLiteral("delete from wz where id=(select min(id) from wz where wz='Bob')");
    QTest::newRow("entries cleared") << QStringLiteral("delete from wz");
    QTest::newRow("entry edited") << QStringLiteral("update wz set wz='Cyrus' where wz='Cy'");
    QTest::newRow("entry edited to a preset's text") << QStringLiteral("update wz set wz='Zed' where wz='Cy'");
    QTest::newRow("entry edited away from a preset's text") << QStringLiteral("update wz set wz='Anna' where wz='Ann'");
    QTest::newRow("equal entries edited together") << QStringLiteral("update wz set wz='Zed' where wz='Bob'");
    QTest::newRow("every entry edited") << QStringLiteral("update wz set wz=wz||'!'");
    QTest::newRow("entry's id changed") << QStringLiteral("update wz set id=1000 where wz='Cy'");
    QTest::newRow("entry won") << QStringLiteral("update wz set prize='First Prize' where wz='Bob'");
    QTest::newRow("entry won the empty grade") << QStringLiteral("update wz set prize='' where wz='Cy'");
    QTest::newRow("winner edited")
        << QStringLiteral("update wz set prize='First Prize' where wz='Bob';update wz set wz='Rob' where wz='Bob'");
    QTest::newRow("winner's grade changed")
        << QStringLiteral("update wz set prize='First Prize' where wz='Bob';update wz set prize='Third Prize' where wz='Bob'");
    QTest::newRow("winner cleared by hand")
        << QStringLiteral("update wz set prize='First Prize' where wz='Bob';update wz set prize=null where id=(select min(id) from wz where wz='Bob')");
    // Several statements in one row: a win, a preset text entered with its grade, every winner
    // released, and several texts deleted.
    QTest::newRow("re-initialised")
        << QStringLiteral("update wz set prize='First Prize' where wz='Cy';insert into wz(wz,prize) values('Zed','Second Prize');"
                          "update wz set prize=null where prize is not null;"
                          "delete from wz where wz='Zed';delete from wz where wz='Zed';delete from wz where wz='Ann';delete from wz where wz=''");
    QTest::newRow("preset added") << QStringLiteral("insert into zb1(wz,prize) values('Yve','First Prize')");
    QTest::newRow("preset added twice")
        << QStringLiteral("insert into zb1(wz,prize) values('Yve','First Prize');insert into zb1(wz,prize) values('Yve','Third Prize')");
    QTest::newRow("preset with an entry's text added") << QStringLiteral("insert into zb1(wz,prize) values('Cy','First Prize')");
    QTest::newRow("one of two equal presets deleted")
        << QStringLiteral("delete from zb1 where rowid=(select min(rowid) from zb1 where wz='Zed')");
    QTest::newRow("both equal presets deleted") << QStringLiteral("delete from zb1 where wz='Zed'");
    QTest::newRow("preset shadowed by an entry deleted") << QStringLiteral("delete from zb1 where wz='Ann'");
    QTest::newRow("presets cleared") << QStringLiteral("delete from zb1");
    QTest::newRow("preset edited to an entry's text") << QStringLiteral("update zb1 set wz='Bob' where wz='Zed'");
    QTest::newRow("one of two equal presets edited")
        << QStringLiteral("update zb1 set wz='Yve' where rowid=(select min(rowid) from zb1 where wz='Zed')");
    QTest::newRow("preset edited away from an entry's text") << QStringLiteral("update zb1 set wz='Yve' where wz='Ann'");
    QTest::newRow("preset text emptied") << QStringLiteral("update zb1 set wz=null where wz='Zed'");
    QTest::newRow("preset text given") << QStringLiteral("update zb1 set wz='Yve' where wz is null");
    QTest::newRow("photo added") << QStringLiteral("insert into photo(xm,filename) values('P6','/p/6.jpg')");
    QTest::newRow("photo added as a winner") << QStringLiteral("insert into photo(xm,filename,class) values('P6','/p/6.jpg','First Prize')");
    QTest::newRow("photo deleted") << QStringLiteral("delete from photo where id=3");
    QTest::newRow("photo winner deleted") << QStringLiteral("delete from photo where id=2");
    QTest::newRow("photos cleared") << QStringLiteral("delete from photo");
    QTest::newRow("photos won") << QStringLiteral("update photo set class='First Prize' where id=1 or id=3 or id=5");
    QTest::newRow("photo won the empty grade") << QStringLiteral("update photo set class='' where id=4");
    QTest::newRow("photos re-initialised") << QStringLiteral("update photo set class='First Prize' where id=1;update photo set class=null");
    QTest::newRow("photo's id changed") << QStringLiteral("update photo set id=100 where id=4");
    QTest::newRow("photo renamed") << QStringLiteral("update photo set xm='Q',filename='/q.jpg' where id=4");
    QTest::newRow("many changes in one transaction")
        << QStringLiteral("begin;insert into wz(wz) values('Dee');update wz set prize='First Prize' where wz='Ann';"
                          "delete from wz where wz='Cy';insert into zb1(wz) values('Cy');delete from photo where id=1;"
                          "insert into photo(xm,filename) values('P6','/p/6.jpg');commit");
    // The rolled-back deletions must leave the pools exactly as they were.
    QTest::newRow("changes rolled back")
        << QStringLiteral("begin;delete from wz;delete from zb1;delete from photo;rollback");
}

void CandidatePoolsTest::poolStaysExact()
{
    QFETCH(QString, change);
    ProgramFolder folder;
    OwnConnection c(folder.file(QStringLiteral("db.MDB")));
    QVERIFY2(c.runAll(Start), qPrintable(c.error()));
    // PoolMismatch returns an empty text when the pools equal the plain selection. Checking it
    // before the change ensures that any mismatch afterwards comes from the change.
    QCOMPARE(PoolMismatch(c), QString());
    QVERIFY2(c.runAll(change), qPrintable(c.error()));
    QCOMPARE(PoolMismatch(c), QString());
}

void CandidatePoolsTest::poolStaysExactUnderRandomChanges()
{
    ProgramFolder folder;
    OwnConnection c(folder.file(QStringLiteral("db.MDB")));
    // Few texts, so equal entries, equal presets and presets equal to entries keep arising.
    QRandomGenerator random(20261213);
    auto text = [&] { return QStringLiteral("'T%1'").arg(random.bounded(8)); };
    // Offsets 0 to 5 into wz and 0 to 3 into zb1. When fewer rows exist, the subquery yields null
    // and the statement changes nothing.
    auto someEntry = [&] { return QStringLiteral("(select id from wz order by id limit 1 offset %1)").arg(random.bounded(6)); };
    auto somePreset = [&] { return QStringLiteral("(select rowid from zb1 order by rowid limit 1 offset %1)").arg(random.bounded(4)); };
    for (int step = 0; step < 1500; ++step) {
        QString change;
        // Eleven choices, two of them inserting an entry, so entries keep coming while deletes,
        // wins, preset edits and releases also happen.
        switch (random.bounded(11)) {
        case 0: case 1: change = QStringLiteral("insert into wz(wz) values(%1)").arg(text()); break;
        case 2: change = QStringLiteral("delete from wz where id=%1").arg(someEntry()); break;
        case 3: change = QStringLiteral("update wz set prize='First Prize' where wz=%1").arg(text()); break;
        case 4: change = QStringLiteral("update wz set wz=%1 where id=%2").arg(text(), someEntry()); break;
        case 5: change = QStringLiteral("insert into wz(wz,prize) values(%1,'Second Prize')").arg(text()); break;
        case 6: change = QStringLiteral("insert into zb1(wz,prize) values(%1,'First Prize')").arg(text()); break;
        case 7: change = QStringLiteral("delete from zb1 where rowid=%1").arg(somePreset()); break;
        case 8: change = QStringLiteral("update zb1 set wz=%1 where rowid=%2").arg(text(), somePreset()); break;
        // Case 9 releases every winner, as a re-initialisation would.
        case 9: change = QStringLiteral("update wz set prize=null where prize is not null"); break;
        default: change = QStringLiteral("delete from wz where wz=%1").arg(text()); break;
        }
        QVERIFY2(c.run(change), qPrintable(c.error()));
        const QString mismatch = PoolMismatch(c);
        // The failure message names the step and the statement that caused the mismatch.
        QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("after step %1, %2:\n%3").arg(step).arg(change, mismatch)));
    }
}

void CandidatePoolsTest::rollQueriesYieldDistinctCandidates_data()
{
    // k selects the view wz<k>. Candidate counts of 0, 1, k - 1, k, k + 1 and 40 cover the cases
    // where the view must stop at the size of the pool.
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("candidates");
    for (int k : {1, 2, 6, 10}) {
        for (int candidates : {0, 1, k - 1, k, k + 1, 40}) {
            if (candidates >= 0)
                QTest::addRow("wz%d of %d", k, candidates) << k << candidates;
        }
    }
}

void CandidatePoolsTest::rollQueriesYieldDistinctCandidates()
{
    QFETCH(int, k);
    QFETCH(int, candidates);
    ProgramFolder folder;
    OwnConnection c(folder.file(QStringLiteral("db.MDB")));
    // Half entries, half presets; and a drawn entry that must never show.
    QString rows = QStringLiteral("insert into wz(wz,prize) values('Drawn','First Prize');");
    // Even i becomes a preset P<i> and odd i an entry E<i>; with 3 candidates, for example, the
    // rows are P0, E1 and P2.
    for (int i = 0; i < candidates; ++i) {
        rows += i % 2 ? QStringLiteral("insert into wz(wz) values('E%1');").arg(i)
                      : QStringLiteral("insert into zb1(wz) values('P%1');").arg(i);
    }
    QVERIFY2(c.runAll(rows), qPrintable(c.error()));
    // The pool is read once. Each of the fifty queries must then yield min(k, candidates) distinct
    // lines, all of them from the pool.
    const QStringList pool = c.column(QStringLiteral("select wz from name_candidates"));
    for (int round = 0; round < 50; ++round) {
        const QStringList shown = c.column(QStringLiteral("select wz from wz%1").arg(k));
        QCOMPARE(shown.size(), qMin(k, candidates));
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), shown.size());
        for (const QString &line : shown)
            QVERIFY2(pool.contains(line), qPrintable(line));
    }
}

// Every 2-set of six candidates, fifteen in all, turns up equally often.
void CandidatePoolsTest::everyNamePairIsEquallyLikely()
{
    ProgramFolder folder;
    OwnConnection c(folder.file(QStringLiteral("db.MDB")));
    // Built so that positions were moved about: entries deleted and won, a preset shadowed.
    QVERIFY2(c.runAll(QStringLiteral(
                 "insert into wz(wz) values('A');insert into wz(wz) values('x');insert into wz(wz) values('B');"
                 "insert into zb1(wz) values('C');insert into wz(wz) values('y');insert into zb1(wz) values('D');"
                 "insert into zb1(wz) values('z');insert into wz(wz) values('z');insert into wz(wz) values('E');"
                 "delete from wz where wz='x';update wz set prize='First Prize' where wz='y'")),
             qPrintable(c.error()));
    QMap<QString, int> pairs;
    // 6000 draws over 15 pairs expect 400 each. The sorted pair is the key, so order does not
    // split the counts.
    const int draws = 6000;
    for (int round = 0; round < draws; ++round) {
        QStringList shown = c.column(QStringLiteral("select wz from wz2"));
        QCOMPARE(shown.size(), 2);
        shown.sort();
        ++pairs[shown.join(QLatin1Char(','))];
    }
    // All fifteen pairs must have appeared before the statistic is checked.
    QCOMPARE(pairs.size(), 15);
    const double spread = countChiSquare(pairs, 15, draws);
    QVERIFY2(spread < Bound14, qPrintable(QStringLiteral("chi-square %1").arg(spread)));
}

void CandidatePoolsTest::everyPhotoPairIsEquallyLikely()
{
    ProgramFolder folder;
    OwnConnection c(folder.file(QStringLiteral("db.MDB")));
    // Undrawn after these changes: 3, 4 and 5 from Start plus the new 6, 7 and 8, with 1 deleted
    // and 2 drawn. That is again six photos and fifteen pairs, and the name check confirms that
    // each id carries its own P<n>.
    QVERIFY2(c.runAll(Start + QStringLiteral(";insert into photo(xm,filename) values('P6','/p/6.jpg');"
                                             "insert into photo(xm,filename) values('P7','/p/7.jpg');delete from photo where id=1;"
                                             "insert into photo(xm,filename) values('P8','/p/8.jpg')")),
             qPrintable(c.error()));
    QMap<QString, int> pairs;
    QMap<QString, int> first;
    const int draws = 6000;
    for (int round = 0; round < draws; ++round) {
        QList<UndrawnPhoto> picks;
        QString error;
        QString statement;
        // Asks for two picks. The call reports failure through its return value and error text,
        // and both picks must be distinct ids.
        QVERIFY2(PickUndrawnPhotos(c.db(), 2, picks, error, statement), qPrintable(error));
        QCOMPARE(picks.size(), 2);
        QVERIFY(picks[0].id != picks[1].id);
        QCOMPARE(picks[0].name, QStringLiteral("P%1").arg(picks[0].id));
        // first counts the id in slot 1. pairs counts each unordered pair, keyed with the smaller
        // id first.
        ++first[QString::number(picks[0].id)];
        ++pairs[QString::number(qMin(picks[0].id, picks[1].id)) + QLatin1Char(',') + QString::number(qMax(picks[0].id, picks[1].id))];
    }
    QCOMPARE(pairs.size(), 15);
    const double spread = countChiSquare(pairs, 15, draws);
    QVERIFY2(spread < Bound14, qPrintable(QStringLiteral("chi-square %1").arg(spread)));
    // The order of the pair is random too: the first slot favours nobody (5 degrees of freedom).
    const double order = countChiSquare(first, 6, draws);
    QVERIFY2(order < 35.89, qPrintable(QStringLiteral("chi-square of slot 1: %1").arg(order)));
}

// Between ticks entries are won, added and deleted, presets added and the draw re-initialised.
// The first line of a tick is uniform over that tick's candidates, so its rank among them,
// spread over its own width (rank + u) / m, is uniform on [0, 1) whatever m is.
void CandidatePoolsTest::namesStayUniformWhileThePoolChanges()
{
    ProgramFolder folder;
    OwnConnection c(folder.file(QStringLiteral("db.MDB")));
    QRandomGenerator random(7);
    QString rows;
    int next = 0;
    // Thirty entries, E0000 to E0029, start the pool; next continues the numbering for later
    // inserts.
    for (; next < 30; ++next)
        rows += QStringLiteral("insert into wz(wz) values('E%1');").arg(next, 4, 10, QLatin1Char('0'));
    QVERIFY2(c.runAll(rows), qPrintable(c.error()));

    QList<double> ranks;
    for (int round = 0; round < 4000; ++round) {
        // The pool is read and sorted before the view is queried, so a line's rank is its place
        // among this tick's candidates.
        QStringList pool = c.column(QStringLiteral("select wz from name_candidates"));
        pool.sort();
        const QStringList shown = c.column(QStringLiteral("select wz from wz3"));
        QCOMPARE(shown.size(), qMin(3, int(pool.size())));
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), shown.size());
        for (const QString &line : shown)
            QVERIFY2(pool.contains(line), qPrintable(line));
        // For example, with 27 candidates and the first line at rank 13, the value is (13 + u) /
        // 27, which lies between 0.481 and 0.519.
        if (!shown.isEmpty())
            ranks.append((pool.indexOf(shown.first()) + random.generateDouble()) / pool.size());

        // Recorded as the draw does: a text not in wz yet (a preset) is added with its grade.
        if (round % 3 == 0 && !shown.isEmpty()) {
            // Every third round the first line wins. A preset's text is inserted as a new winning
            // entry, while an entry's text has its existing rows updated.
            const bool isEntry = c.scalar(QStringLiteral("select count(*) from wz where wz='%1'").arg(shown.first())).toInt() > 0;
            QVERIFY(c.run(!isEntry
                              ? QStringLiteral("insert into wz(wz,prize) values('%1','First Prize')").arg(shown.first())
                              : QStringLiteral("update wz set prize='First Prize' where wz='%1'").arg(shown.first())));
        }
        if (random.bounded(2))
            QVERIFY(c.run(QStringLiteral("insert into wz(wz) values('E%1')").arg(next++, 4, 10, QLatin1Char('0'))));
        // Deletes the row at offset 0 to 29 by id; with fewer rows, nothing is deleted.
        if (random.bounded(3) == 0)
            QVERIFY(c.run(QStringLiteral("delete from wz where id=(select id from wz order by id limit 1 offset %1)")
                              .arg(random.bounded(30))));
        // A new preset every forty rounds and a full release every four hundred rounds keep the
        // pool from only shrinking.
        if (round % 40 == 0)
            QVERIFY(c.run(QStringLiteral("insert into zb1(wz) values('P%1')").arg(round)));
        if (round % 400 == 399)
            QVERIFY(c.run(QStringLiteral("update wz set prize=null where prize is not null")));
    }
    // After all the changes the pool must still match exactly, and the ranks must then fill the
    // ten bins evenly.
    QCOMPARE(PoolMismatch(c), QString());
    const double spread = binChiSquare(ranks);
    QVERIFY2(spread < Bound9, qPrintable(QStringLiteral("chi-square %1").arg(spread)));
}

void CandidatePoolsTest::photosStayUniformWhileThePoolChanges()
{
    ProgramFolder folder;
    OwnConnection c(folder.file(QStringLiteral("db.MDB")));
    QRandomGenerator random(11);
    QString rows;
    for (int i = 0; i < 30; ++i)
        rows += QStringLiteral("insert into photo(xm,filename) values('P','/p.jpg');");
    QVERIFY2(c.runAll(rows), qPrintable(c.error()));

    QList<double> ranks;
    for (int round = 0; round < 4000; ++round) {
        // The sorted undrawn ids play the part of the name pool: a pick's rank is its index here.
        QList<int> pool;
        for (const QString &id : c.column(QStringLiteral("select id from photo where class is null")))
            pool.append(id.toInt());
        std::sort(pool.begin(), pool.end());
        QList<UndrawnPhoto> picks;
        QString error;
        QString statement;
        QVERIFY2(PickUndrawnPhotos(c.db(), 6, picks, error, statement), qPrintable(error));
        // Six picks are asked for; with fewer undrawn photos, all of them come back.
        QCOMPARE(picks.size(), qMin(6, int(pool.size())));
        QSet<int> distinct;
        for (const UndrawnPhoto &pick : picks) {
            QVERIFY(pool.contains(pick.id));
            distinct.insert(pick.id);
        }
        QCOMPARE(distinct.size(), picks.size());
        if (!picks.isEmpty())
            ranks.append((pool.indexOf(picks.first().id) + random.generateDouble()) / pool.size());

        // Every third round the first pick is drawn, and every four hundred rounds all photos are
        // released.
        if (round % 3 == 0 && !picks.isEmpty())
            QVERIFY(c.run(QStringLiteral("update photo set class='First Prize' where id=%1").arg(picks.first().id)));
        if (random.bounded(2))
            QVERIFY(c.run(QStringLiteral("insert into photo(xm,filename) values('P','/p.jpg')")));
        if (random.bounded(3) == 0)
            QVERIFY(c.run(QStringLiteral("delete from photo where id=(select id from photo order by id limit 1 offset %1)")
                              .arg(random.bounded(30))));
        if (round % 400 == 399)
            QVERIFY(c.run(QStringLiteral("update photo set class=null")));
    }
    QCOMPARE(PoolMismatch(c), QString());
    const double spread = binChiSquare(ranks);
    QVERIFY2(spread < Bound9, qPrintable(QStringLiteral("chi-square %1").arg(spread)));
}

// The pick runs on its own thread, with a connection opened there. Start leaves photos 1, 3, 4 and
// 5 undrawn, so asking for six returns exactly those four.
void CandidatePoolsTest::photosArePickedOnAWorkerThread()
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("db.MDB"));
    {
        // The setup connection is closed at the end of this block, before the worker opens its
        // own.
        OwnConnection c(file);
        QVERIFY2(c.runAll(Start), qPrintable(c.error()));
    }
    QList<UndrawnPhoto> picks;
    QString error;
    QString statement;
    bool ok = false;
    QThread *worker = QThread::create([&] {
        OwnConnection own(file);
        ok = PickUndrawnPhotos(own.db(), 6, picks, error, statement);
    });
    worker->start();
    // wait returns false if the thread is still running after ten seconds.
    QVERIFY(worker->wait(10000));
    delete worker;
    QVERIFY2(ok, qPrintable(error));
    QList<int> ids;
    for (const UndrawnPhoto &pick : picks)
        ids.append(pick.id);
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<int>{1, 3, 4, 5}));
}

// Each pick reads the pool as one statement, so a change made at the same time on another
// connection never splits it: with never fewer than ten photos undrawn, every pick is six
// distinct photos (a pool read half changed would point past its end or at one row twice).
void CandidatePoolsTest::workerPicksStayWholeWhileTheWindowWrites()
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("db.MDB"));
    // The main thread writes through this connection while the worker picks through its own
    // connection.
    OwnConnection window(file);
    QString rows;
    for (int i = 0; i < 40; ++i)
        rows += QStringLiteral("insert into photo(xm,filename) values('P','/p.jpg');");
    QVERIFY2(window.runAll(rows), qPrintable(window.error()));

    QStringList problems;
    int picked = 0;
    QThread *worker = QThread::create([&] {
        OwnConnection own(file);
        for (int round = 0; round < 400; ++round) {
            QList<UndrawnPhoto> picks;
            QString error;
            QString statement;
            if (!PickUndrawnPhotos(own.db(), 6, picks, error, statement)) {
                problems << error;
                continue;
            }
            QSet<int> ids;
            for (const UndrawnPhoto &pick : picks)
                ids.insert(pick.id);
            if (ids.size() != picks.size() || picks.size() != 6)
                problems << QStringLiteral("%1 picks, %2 distinct").arg(picks.size()).arg(ids.size());
            ++picked;
        }
    });
    worker->start();
    QRandomGenerator random(3);
    int round = 0;
    while (!worker->isFinished()) {
        // first is 1 to 39, so first + 1 is at most 40, the last photo inserted.
        const int first = 1 + random.bounded(39);
        const bool enoughLeft = window.scalar(QStringLiteral("select count(*) from photo where class is null")).toInt() >= 12;
        // Two photos are drawn per step only while at least 12 are undrawn, so never fewer than 10
        // remain. Otherwise, and on every tenth step counted while enough are left, all photos are
        // released.
        const QString change = enoughLeft && ++round % 10
            ? QStringLiteral("update photo set class='First Prize' where id=%1 or id=%2").arg(first).arg(first + 1)
            : QStringLiteral("update photo set class=null");
        QVERIFY2(window.run(change), qPrintable(window.error()));
    }
    QVERIFY(worker->wait(10000));
    delete worker;
    // No failed or short pick, all 400 rounds completed, and the pools still exact after the
    // concurrent writes.
    QCOMPARE(problems, QStringList());
    QCOMPARE(picked, 400);
    QCOMPARE(PoolMismatch(window), QString());
}

QTEST_MAIN(CandidatePoolsTest)
#include "test_candidatepools.moc"

// A database file made before the candidate pools: the first open brings it up to date in
// one transaction without changing a row; a file that cannot be brought up to date is
// reported through the statement routines, left as it was, and still draws.
#include "support/EarlierSchema.h"
#include "support/FileBytes.h"
#include "support/MessageRecorder.h"
#include "support/OwnConnection.h"
#include "support/PoolCheck.h"
#include "support/ProgramFolder.h"

#include "data/PhotoSampler.h"
#include "data/Statement.h"
#include "data/routines/StatementRoutines.h"
#include "data/TDataModule2.h"

#include <QFile>
#include <QtTest>

namespace {

const QString Tables[] = {QStringLiteral("photo"), QStringLiteral("wz"), QStringLiteral("jxmc"), QStringLiteral("zb"),
                          QStringLiteral("zb1")};

// Makes databaseFile as the schema of the earlier program made it, with rows of every kind:
// equal entries, winners, a preset equal to an entry, equal presets, a photo with a blob.
void makeEarlierFile(const QString &databaseFile)
{
    OwnConnection c(databaseFile);
    if (!c.runAll(EarlierSchema())
        || !c.runAll(QStringLiteral(
            "insert into wz(wz) values('Ann');insert into wz(wz) values('Bob');insert into wz(wz) values('Bob');"
            "insert into wz(wz,prize) values('Cy','First Prize');insert into wz(wz) values('O''Neil');"
            "insert into zb1(wz,prize) values('Zed','First Prize');insert into zb1(wz,prize) values('Zed','Third Prize');"
            "insert into zb1(wz,prize) values('Ann','Second Prize');"
            "insert into photo(xm,filename,photo) values('P1','/p/1.jpg',x'ffd8ff00');"
            "insert into photo(xm,filename,class) values('P2','/p/2.jpg','Second Prize');"
            "insert into photo(xm,filename) values('P3','/p/3.jpg');"
            "insert into zb(filename,class,rq) values('/p/9.jpg','First Prize','2026-01-02 03:04:05');"
            "insert into jxmc(name) values('Fourth Prize')")))
        qFatal("%s", qPrintable(c.error()));
}

// Every row of every table, with the kind of every value.
QStringList rows(const QString &databaseFile)
{
    OwnConnection c(databaseFile);
    QStringList all;
    for (const QString &table : Tables) {
        all << c.column(QStringLiteral("select '%1 ' || rowid || ': ' || quote(%2) from %1 order by rowid")
                            .arg(table, table == QLatin1String("photo") ? QStringLiteral("id)||quote(xm)||quote(filename)||quote(photo)||quote(class")
                                         : table == QLatin1String("wz") ? QStringLiteral("id)||quote(wz)||quote(prize")
                                         : table == QLatin1String("jxmc") ? QStringLiteral("name")
                                         : table == QLatin1String("zb") ? QStringLiteral("filename)||quote(class)||quote(rq")
                                                                         : QStringLiteral("wz)||quote(prize")));
    }
    return all;
}

int schemaVersion(const QString &databaseFile)
{
    OwnConnection c(databaseFile);
    return c.scalar(QStringLiteral("pragma user_version")).toInt();
}

// The first statement of the program, through a routine, as the pre-draw count runs it.
QString countCandidates()
{
    Statement statement;
    QString result;
    OpenQuery(QStringLiteral("select count(*) from wz where prize is null"), result, statement);
    return result == SuccessResult ? statement.field(0).toString() : result;
}

// Takes the shipped file back to what the program of schema `version` made, adds rows, and
// opens it as the program's first statement does: it is brought up to date without a word and
// keeps every row; the pre-draw count then finds `candidates`.
void upgradeKeepsEveryRow(const QString &file, int version, const QString &rowsToAdd, const QString &candidates)
{
    {
        OwnConnection c(file);
        QVERIFY2(c.runAll(ShippedSchemaBackTo(version) + rowsToAdd), qPrintable(c.error()));
    }
    const QStringList before = rows(file);
    MessageRecorder messages;
    QCOMPARE(countCandidates(), candidates);
    QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
    QCOMPARE(schemaVersion(file), CurrentSchemaVersion);
    QCOMPARE(rows(file), before);
}

}

class SchemaUpgradeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shippedFileIsUpToDate();
    void earlierFileIsBroughtUpToDate();
    void upgradedFileKeepsItsPoolsExact();
    void conflictingObjectIsReportedAndFileUntouched();
    void lockedFileIsReportedUntouchedAndUpgradedLater();
    void rollOfAVersionOneFileGetsItsEntries();
    void versionTwoFileKeepsItsPhotosAndGainsTheirSources();
    void versionThreeFileKeepsItsRowsAndGainsAnAppendOnlyJournal();
    void versionFourFileKeepsItsWinnersPresentAndGainsAbsentMarks();
    void versionFiveFileKeepsItsGradesAndGainsQuantities();
};

void SchemaUpgradeTest::shippedFileIsUpToDate()
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("db.MDB"));
    QCOMPARE(schemaVersion(file), CurrentSchemaVersion);
    const QByteArray before = readBytes(file);
    MessageRecorder messages;
    QCOMPARE(countCandidates(), QStringLiteral("0"));
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(readBytes(file), before);
}

void SchemaUpgradeTest::earlierFileIsBroughtUpToDate()
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("db.MDB"));
    QFile::remove(file);
    makeEarlierFile(file);
    QCOMPARE(schemaVersion(file), 0);
    const QStringList before = rows(file);
    QVERIFY(before.size() > 10);

    MessageRecorder messages;
    QCOMPARE(countCandidates(), QStringLiteral("4"));
    QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
    QCOMPARE(schemaVersion(file), CurrentSchemaVersion);
    QCOMPARE(rows(file), before);

    OwnConnection c(file);
    QCOMPARE(PoolMismatch(c), QString());
    QCOMPARE(c.column(QStringLiteral("select wz from roll_pool order by wz")),
             (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Bob"), QStringLiteral("O'Neil"),
                          QStringLiteral("Zed")}));
    for (int k = 1; k <= 10; ++k)
        QCOMPARE(c.column(QStringLiteral("select wz from wz%1").arg(k)).size(), qMin(k, 5));
    QList<UndrawnPhoto> picks;
    QString error;
    QString statement;
    QVERIFY2(PickUndrawnPhotos(c.db(), 6, picks, error, statement), qPrintable(error));
    QCOMPARE(picks.size(), 2);
}

void SchemaUpgradeTest::upgradedFileKeepsItsPoolsExact()
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("db.MDB"));
    QFile::remove(file);
    makeEarlierFile(file);
    MessageRecorder messages;
    countCandidates();
    QVERIFY(messages.texts().isEmpty());

    OwnConnection c(file);
    QVERIFY2(c.runAll(QStringLiteral(
                 "update wz set prize='First Prize' where wz='Bob';insert into wz(wz) values('Zed');"
                 "delete from zb1 where wz='Ann';update photo set class=null;delete from photo where id=1")),
             qPrintable(c.error()));
    QCOMPARE(PoolMismatch(c), QString());
}

void SchemaUpgradeTest::conflictingObjectIsReportedAndFileUntouched()
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("db.MDB"));
    QFile::remove(file);
    makeEarlierFile(file);
    {
        OwnConnection c(file);
        QVERIFY(c.run(QStringLiteral("create table photo_pool (owner text)")));
    }
    const QByteArray before = readBytes(file);

    MessageRecorder messages;
    // The statement itself runs; the upgrade's failure follows in a box of its own.
    QCOMPARE(countCandidates(), QStringLiteral("4"));
    QCOMPARE(messages.texts().size(), 1);
    const QStringList lines = messages.texts().first().split(QStringLiteral("\r\n"));
    QVERIFY2(lines.first().contains(QLatin1String("photo_pool")), qPrintable(lines.first()));
    QCOMPARE(lines.value(1), QStringLiteral("错误"));
    QVERIFY2(lines.value(2).startsWith(QLatin1String("create table photo_pool")), qPrintable(lines.value(2)));
    QCOMPARE(readBytes(file), before);
    QVERIFY(!QFile::exists(file + QStringLiteral("-journal")));

    // Reported once; the draw still works on the file as it is.
    messages.clear();
    QCOMPARE(countCandidates(), QStringLiteral("4"));
    QVERIFY(messages.texts().isEmpty());
    OwnConnection c(file);
    QCOMPARE(c.column(QStringLiteral("select wz from wz3")).size(), 3);
    QList<UndrawnPhoto> picks;
    QString error;
    QString statement;
    QVERIFY2(PickUndrawnPhotos(c.db(), 6, picks, error, statement), qPrintable(error));
    QCOMPARE(picks.size(), 2);
    QCOMPARE(readBytes(file), before);
}

void SchemaUpgradeTest::lockedFileIsReportedUntouchedAndUpgradedLater()
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("db.MDB"));
    QFile::remove(file);
    makeEarlierFile(file);
    const QByteArray before = readBytes(file);
    {
        // Another program is in the middle of writing; the upgrade gives up after the wait.
        OwnConnection other(file);
        QVERIFY(other.run(QStringLiteral("begin immediate")));
        MessageRecorder messages;
        QCOMPARE(countCandidates(), QStringLiteral("4"));
        QCOMPARE(messages.texts().size(), 1);
        QCOMPARE(messages.texts().first(),
                 QStringLiteral("database is locked\r\n错误\r\nbegin immediate"));
        QVERIFY(other.run(QStringLiteral("rollback")));
    }
    QCOMPARE(readBytes(file), before);
    QCOMPARE(schemaVersion(file), 0);

    // The next start brings it up to date.
    folder.dataModule().connection().close();
    QSqlDatabase::removeDatabase(QStringLiteral("ADOConnection1"));
    MessageRecorder messages;
    QCOMPARE(countCandidates(), QStringLiteral("4"));
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(schemaVersion(file), CurrentSchemaVersion);
}

// A file of schema version 1 has the pools, but its saved queries give the texts alone.
void SchemaUpgradeTest::rollOfAVersionOneFileGetsItsEntries()
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("db.MDB"));
    // Nor does it keep where its photos came from.
    upgradeKeepsEveryRow(file, 1, QStringLiteral("insert into wz(wz) values('Ann');"
                         "insert into wz(wz) values('Ann');insert into wz(wz,prize) values('Bob','Gold');"
                         "insert into zb1(wz,prize) values('Zed','Gold')"), QStringLiteral("2"));
    if (QTest::currentTestFailed())
        return;
    OwnConnection c(file);
    QCOMPARE(PoolMismatch(c), QString());
    QCOMPARE(c.column(QStringLiteral("select ifnull(entry, wz) from wz10 order by 1")),
             (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Zed")}));
}

// A file of schema version 2 does not keep where its photos came from: the column is added
// empty, and every row stays as it was.
void SchemaUpgradeTest::versionTwoFileKeepsItsPhotosAndGainsTheirSources()
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("db.MDB"));
    upgradeKeepsEveryRow(file, 2, QStringLiteral("insert into photo(xm,filename) values('P1','/p/1.jpg');"
                         "insert into photo(xm,filename,class) values('P2','/p/2.jpg','Gold')"), QStringLiteral("0"));
    if (QTest::currentTestFailed())
        return;
    OwnConnection c(file);
    QCOMPARE(c.column(QStringLiteral("select quote(source) from photo order by id")),
             (QStringList{QStringLiteral("NULL"), QStringLiteral("NULL")}));
    QCOMPARE(PoolMismatch(c), QString());
}

// A file of schema version 3 has no journal: it gains an empty one, which refuses changes,
// and every row stays as it was.
void SchemaUpgradeTest::versionThreeFileKeepsItsRowsAndGainsAnAppendOnlyJournal()
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("db.MDB"));
    upgradeKeepsEveryRow(file, 3, QStringLiteral("insert into wz(wz) values('Ann');insert into wz(wz,prize) values('Bob','Gold');"
                         "insert into zb1(wz,prize) values('Zed','Gold');"
                         "insert into photo(xm,filename,source) values('P1','/p/1.jpg','/s/1.jpg');"
                         "insert into photo(xm,filename,class) values('P2','/p/2.jpg','Gold')"), QStringLiteral("1"));
    if (QTest::currentTestFailed())
        return;
    OwnConnection c(file);
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from journal")).toInt(), 0);
    QVERIFY(c.run(QStringLiteral("insert into journal values(1,'u','l','draw','names','Gold',2,'[]','','h')")));
    for (const QString &change : {QStringLiteral("update journal set grade='Silver'"), QStringLiteral("delete from journal")}) {
        QVERIFY2(!c.run(change), qPrintable(change));
        QVERIFY2(c.error().contains(QStringLiteral("The draw journal is append-only.")), qPrintable(c.error()));
    }
    QCOMPARE(c.scalar(QStringLiteral("select grade from journal")).toString(), QStringLiteral("Gold"));
    QCOMPARE(PoolMismatch(c), QString());
}

// A file of schema version 4 knows no absent winners: every winner stays present. Afterwards an
// absent winner no longer counts for the grade, and releasing a winner releases the mark.
void SchemaUpgradeTest::versionFourFileKeepsItsWinnersPresentAndGainsAbsentMarks()
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("db.MDB"));
    upgradeKeepsEveryRow(file, 4, QStringLiteral("insert into wz(wz) values('Ann');insert into wz(wz,prize) values('Bob','Gold');"
                         "insert into photo(xm,filename) values('P1','/p/1.jpg');"
                         "insert into photo(xm,filename,class) values('P2','/p/2.jpg','Gold')"), QStringLiteral("1"));
    if (QTest::currentTestFailed())
        return;
    OwnConnection c(file);
    QCOMPARE(c.column(QStringLiteral("select quote(absent) from wz union all select quote(absent) from photo")),
             QStringList(4, QStringLiteral("NULL")));
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from prize where class='Gold'")).toInt(), 1);

    QVERIFY2(c.runAll(QStringLiteral("update photo set absent=1 where xm='P2';update wz set absent=1 where wz='Bob'")),
             qPrintable(c.error()));
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from prize where class='Gold'")).toInt(), 0);
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from roll_pool")).toInt(), 1);
    QVERIFY2(c.runAll(QStringLiteral("update wz set prize=null where prize is not null;update photo set class=null")),
             qPrintable(c.error()));
    QCOMPARE(c.column(QStringLiteral("select quote(absent) from wz union all select quote(absent) from photo")),
             QStringList(4, QStringLiteral("NULL")));
    QCOMPARE(PoolMismatch(c), QString());
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from roll_pool")).toInt(), 2);
}

// A file of schema version 5 has grades without quantities: every grade keeps its place and has
// no limit. Afterwards a quantity is a whole number of at least 1, or null.
void SchemaUpgradeTest::versionFiveFileKeepsItsGradesAndGainsQuantities()
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("db.MDB"));
    {
        OwnConnection c(file);
        QVERIFY2(c.runAll(ShippedSchemaBackTo(5) + QStringLiteral("insert into jxmc(name) values('Fourth Prize');"
                                         "insert into jxmc(name) values('Second Prize');"
                                         "insert into wz(wz) values('Ann');insert into wz(wz,prize) values('Bob','Gold');"
                                         "insert into photo(xm,filename,class) values('P2','/p/2.jpg','Gold')")),
                 qPrintable(c.error()));
        QCOMPARE(c.column(QStringLiteral("select name from pragma_table_info('jxmc')")), QStringList{QStringLiteral("name")});
    }
    const QStringList before = rows(file);

    MessageRecorder messages;
    QCOMPARE(countCandidates(), QStringLiteral("1"));
    QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
    QCOMPARE(schemaVersion(file), CurrentSchemaVersion);
    QCOMPARE(rows(file), before);
    OwnConnection c(file);
    QCOMPARE(c.column(QStringLiteral("select name || ':' || quote(quantity) from jxmc order by rowid")),
             (QStringList{QStringLiteral("First Prize:NULL"), QStringLiteral("Second Prize:NULL"),
                          QStringLiteral("Third Prize:NULL"), QStringLiteral("Fourth Prize:NULL"),
                          QStringLiteral("Second Prize:NULL")}));

    QVERIFY2(c.runAll(QStringLiteral("update jxmc set quantity=30 where name='First Prize';"
                                     "update jxmc set quantity=1 where name='Third Prize'")),
             qPrintable(c.error()));
    for (const QString &refused : {QStringLiteral("0"), QStringLiteral("-3"), QStringLiteral("2.5"), QStringLiteral("'ten'")})
        QVERIFY2(!c.runAll(QStringLiteral("update jxmc set quantity=%1 where name='Fourth Prize'").arg(refused)), qPrintable(refused));
    QCOMPARE(c.column(QStringLiteral("select quote(quantity) from jxmc order by rowid")),
             (QStringList{QStringLiteral("30"), QStringLiteral("NULL"), QStringLiteral("1"), QStringLiteral("NULL"),
                          QStringLiteral("NULL")}));
    QCOMPARE(PoolMismatch(c), QString());
}

QTEST_MAIN(SchemaUpgradeTest)
#include "test_schemaupgrade.moc"

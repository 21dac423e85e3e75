// The draw journal: what a draw and a re-initialisation append, the chain and winner checks of
// --verify-journal, the export read back by tools/verify-draws.py, and the refusals of input
// that cannot serve, which leave every file as it was.
#include "data/JournalAppend.h"
#include "data/JournalAudit.h"
#include "data/JournalCommand.h"
#include "data/JournalEntry.h"
#include "data/StatementOutcome.h"
#include "draw/DrawSession.h"
#include "support/FileBytes.h"
#include "support/OwnConnection.h"
#include "support/PoolCheck.h"
#include "support/ProgramFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <functional>

namespace {

// Grade names used by the draws below; the fault and notice texts in the tests spell these same
// grades out in full, so they must stay in step.
const QString First = QStringLiteral("First Prize");
const QString Second = QStringLiteral("Second Prize");

// Two draws as the window makes them: two of four names for the first grade, then photos 2
// and 1 (in that slot order) of three for the second. Gives the names on screen.
QStringList drawTwice(ProgramFolder &folder)
{
    // O'Neil holds a quote character, so the insert passes each name through Quoted rather than
    // pasting it in raw; the four names give the name draw the pool of 4 that
    // drawsAppendChainedEntries checks.
    for (const QString &name : {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("O'Neil")})
        folder.sql(QStringLiteral("insert into wz(wz) values(%1)").arg(Quoted(name)));
    // Three photo rows named "Person N" with file pN.png give the photo draw a pool of 3; the
    // tests rely on these rows having ids 1 to 3.
    for (int number = 1; number <= 3; ++number)
        folder.sql(QStringLiteral("insert into photo(xm,filename) values('Person %1','p%1.png')").arg(number));
    QStringList shown;
    {
        // The name session ends with this scope, before the photo session is created.
        DrawSession names(DrawSession::Mode::Names, SlotCount);
        // Each draw calls advance once before showing winners and once more before recording them.
        names.advance();
        // rollNames gives the drawn names joined by carriage returns, so splitting yields them in
        // slot order; the journal entry must list them in that same order.
        shown = names.rollNames(2).split(QLatin1Char('\r'));
        names.advance();
        // An empty notice list means the draw was recorded; any notice ends the whole run through
        // qFatal, because no later check could mean anything.
        if (!names.recordNameWinners(First).isEmpty())
            qFatal("the name draw was not recorded");
    }
    DrawSession photos(DrawSession::Mode::Photos, SlotCount);
    photos.advance();
    // Photo ids 2 then 1, in slot order; the journal keeps this order, which
    // drawsAppendChainedEntries compares.
    photos.showPhotos({2, 1});
    photos.advance();
    if (!photos.recordPhotoWinners(Second).isEmpty())
        qFatal("the photo draw was not recorded");
    // Only the name texts are returned, because the names are drawn at random while the photo
    // winners are fixed.
    return shown;
}

JournalCommandResult verify(const ProgramFolder &folder)
{
    // The database to check is given as the argument after the flag.
    return RunJournalCommand({QStringLiteral("--verify-journal"), folder.file(QStringLiteral("db.MDB"))}, QString());
}

QList<JournalEntry> entriesOf(const ProgramFolder &folder)
{
    // The connection belongs to this call and closes on return, so the entries read reflect what
    // the sessions have already written.
    OwnConnection c(folder.file(QStringLiteral("db.MDB")));
    return ReadJournal(c.db()).value().entries;
}

DrawSession::Mode modeNamed(const QString &name)
{
    // Any text other than "names" maps to photos.
    return name == QLatin1String("names") ? DrawSession::Mode::Names : DrawSession::Mode::Photos;
}

// Six names and six photos, enough for three draws of two in each mode.
void addCandidates(const ProgramFolder &folder)
{
    for (const QString &name : {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("Dee"),
                                QStringLiteral("Eve"), QStringLiteral("O'Neil")})
        folder.sql(QStringLiteral("insert into wz(wz) values(%1)").arg(Quoted(name)));
    // Six photos, ids 1 to 6, for the photo draws of the undo tests.
    for (int number = 1; number <= 6; ++number)
        folder.sql(QStringLiteral("insert into photo(xm,filename) values('Person %1','p%1.png')").arg(number));
}

// Draws two candidates of the mode for grade through the whole button cycle, and leaves the
// winners on screen.
void drawTwo(DrawSession &session, const ProgramFolder &folder, const QString &grade)
{
    session.advance();
    if (session.mode() == DrawSession::Mode::Names) {
        session.rollNames(2);
    } else {
        // Photos are picked by hand, always taking the two lowest ids that have no class yet, so
        // each draw takes fresh candidates. For example, after photos 1 and 2 have won, the next
        // draw shows 3 and 4.
        const QString first = folder.scalar(QStringLiteral("select min(id) from photo where class is null")).toString();
        // The second query adds "and id>" followed by the first id, which gives the next unused id
        // above it.
        session.showPhotos({first.toInt(), folder.scalar(QStringLiteral("select min(id) from photo where class is null and id>") + first).toInt()});
    }
    session.advance();
    // Each mode records through its own call; an empty notice list means the draw was recorded.
    const DrawNotices notices = session.mode() == DrawSession::Mode::Names ? session.recordNameWinners(grade)
                                                                           : session.recordPhotoWinners(grade);
    if (!notices.isEmpty())
        qFatal("the draw was not recorded");
}

// Marks the first winner of the mode's latest draw absent, as the winners window does.
void markAbsent(const ProgramFolder &folder, const QString &mode)
{
    // Starts as a default entry and is overwritten by every draw of the mode, so after the loop it
    // holds that mode's latest draw; callers mark a winner absent only after a draw of that mode.
    JournalEntry absent;
    const QList<JournalEntry> entries = entriesOf(folder);
    for (const JournalEntry &entry : entries)
        if (entry.kind == JournalKind::Draw && entry.mode == mode)
            absent = entry;
    // The copy keeps the draw's mode and grade but becomes an Absent entry that names only the
    // first winner.
    absent.kind = JournalKind::Absent;
    absent.winners = absent.winners.mid(0, 1);
    // The row is marked absent in its table and the entry is appended, so the table and the
    // journal agree, as the verifier requires; names live in wz and photos in photo.
    folder.sql(QStringLiteral("update %1 set absent=1 where id=%2")
                   .arg(mode == JournalMode::Names ? QStringLiteral("wz") : QStringLiteral("photo"))
                   .arg(absent.winners.first().id));
    OwnConnection c(folder.file(QStringLiteral("db.MDB")));
    AppendJournalEntry(c.db(), absent);
}

QString python()
{
    // Gives an empty string when no python3 is found, which
    // exportPassesTheStandaloneVerifierUntilTampered checks first.
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Runs the standalone verifier on an exported file: its exit code and output.
std::pair<int, QString> runVerifier(const QString &jsonFile)
{
    QProcess process;
    // The script path is joined at compile time by concatenating string literals.
    process.start(python(), {QStringLiteral(QUELLMARK_SOURCE_DIR "/tools/verify-draws.py"), jsonFile});
    // Waits with no timeout; only standard output is kept, trimmed of its final newline.
    process.waitForFinished(-1);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).trimmed()};
}

}

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name, which reads them with QFETCH.
class JournalTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void drawsAppendChainedEntries();
    void canonicalFormIsTheDocumentedOne();
    void tamperingFailsNamingTheFault_data();
    void tamperingFailsNamingTheFault();
    void reinitialisationIsJournaledAndReleasesTheWinners();
    void absentAndUndoEntriesMustFitTheDraws_data();
    void absentAndUndoEntriesMustFitTheDraws();
    void failedAppendRecordsNothing();
    void undoGivesTheLatestDrawOfTheModeBack_data();
    void undoGivesTheLatestDrawOfTheModeBack();
    void undoOfADrawNoLongerTheLatestChangesNothing_data();
    void undoOfADrawNoLongerTheLatestChangesNothing();
    void undoTakesItsWinnersOffTheScreen_data();
    void undoTakesItsWinnersOffTheScreen();
    void exportPassesTheStandaloneVerifierUntilTampered();
    void unsuitableInputExitsTwoAndChangesNothing();
    void programAnswersWithoutAWindow();
};

void JournalTest::drawsAppendChainedEntries()
{
    ProgramFolder folder;
    const QStringList shown = drawTwice(folder);

    const JournalCommandResult result = verify(folder);
    QCOMPARE(result.output, QStringLiteral("2 entries, chain intact"));
    QCOMPARE(result.exitCode, 0);

    const QList<JournalEntry> entries = entriesOf(folder);
    QCOMPARE(entries.size(), 2);
    const JournalEntry &names = entries[0];
    // Sequence numbers start at 1, and the first entry has an empty previous hash.
    QCOMPARE(names.seq, qint64(1));
    QCOMPARE(names.kind, JournalKind::Draw);
    QCOMPARE(names.mode, JournalMode::Names);
    QCOMPARE(names.grade, First);
    QCOMPARE(names.pool, qint64(4));
    QCOMPARE(names.previous, QString());
    QCOMPARE(names.winners.size(), 2);
    for (int index = 0; index < 2; ++index) {
        QCOMPARE(names.winners[index].text, shown[index]);
        // Each shown name is looked up by its text to find the wz row id the entry must record;
        // the names in this fixture are unique.
        QCOMPARE(names.winners[index].id, folder.scalar(QStringLiteral("select id from wz where wz=%1").arg(Quoted(shown[index]))).toLongLong());
        QCOMPARE(names.winners[index].file, QString());
    }
    // utc must parse as an ISO date, and local, converted to UTC, must name the same instant.
    QVERIFY(QDateTime::fromString(names.utc, Qt::ISODate).isValid());
    QCOMPARE(QDateTime::fromString(names.local, Qt::ISODate).toUTC(), QDateTime::fromString(names.utc, Qt::ISODate));

    const JournalEntry &photos = entries[1];
    QCOMPARE(photos.seq, qint64(2));
    QCOMPARE(photos.mode, JournalMode::Photos);
    QCOMPARE(photos.grade, Second);
    QCOMPARE(photos.pool, qint64(3));
    QCOMPARE(photos.winners, (QList<JournalWinner>{{2, QStringLiteral("Person 2"), QStringLiteral("p2.png")},
                                                   {1, QStringLiteral("Person 1"), QStringLiteral("p1.png")}}));
    // This is the chain link: entry 2's previous equals entry 1's hash, and its own hash can be
    // recomputed from its fields with EntryHash.
    QCOMPARE(photos.previous, names.hash);
    QCOMPARE(photos.hash, EntryHash(photos));
}

// The example of README.md, so that an outsider's recomputation and ours agree.
void JournalTest::canonicalFormIsTheDocumentedOne()
{
    JournalEntry entry;
    entry.seq = 1;
    entry.utc = QStringLiteral("2026-05-01T19:30:05Z");
    entry.local = QStringLiteral("2026-05-01T21:30:05+02:00");
    entry.kind = JournalKind::Draw;
    entry.mode = JournalMode::Names;
    entry.grade = First;
    entry.pool = 12;
    entry.winners = {{7, QStringLiteral("Ann"), QString()}};
    // Each field is written as its length in characters, a colon, the text and a comma; so the
    // grade appears as "11:First Prize,", the pool 12 as "2:12,", and the empty file and previous
    // fields each as "0:,".
    QCOMPARE(CanonicalForm(entry),
             QByteArray("1:1,20:2026-05-01T19:30:05Z,25:2026-05-01T21:30:05+02:00,4:draw,5:names,11:First Prize,2:12,1:1,1:7,3:Ann,0:,0:,"));
    // The fixed digest pins down both the canonical form and the hash over it; any change to
    // either changes this value.
    QCOMPARE(EntryHash(entry), QStringLiteral("eb04eb08f39f59e21a960ac5692f8e7e14e13db4df9813ded0c414020bed59c5"));
    // A separator inside a text cannot pass for a field boundary.
    JournalEntry shifted = entry;
    // Written with its length prefix, this text becomes "6:Ann,0:,", so it can never pass for
    // "Ann" followed by an empty field, and the hashes differ.
    shifted.winners = {{7, QStringLiteral("Ann,0:"), QString()}};
    QVERIFY(EntryHash(shifted) != EntryHash(entry));
}

void JournalTest::tamperingFailsNamingTheFault_data()
{
    // change is SQL run after drawTwice; fault is the exact text verify must print; in the wz
    // rows, %1 and %2 are filled in with the row that was drawn at random.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("fault");
    // wz rows 1..4 are Ann, Bob, Cy, O'Neil; photos 1 and 2 won the second grade.
    QTest::newRow("a name written as a winner by hand")
        << QStringLiteral("update wz set prize='First Prize' where id=(select min(id) from wz where prize is null)")
        << QStringLiteral("The winner in wz row %1 (\"%2\", grade \"First Prize\") is not in the journal.");
    // The lowest winning wz id picks one of the two drawn names; that name stays in entry 1 under
    // First Prize, so the grade differs from the journal.
    QTest::newRow("a name winner's grade changed by hand")
        << QStringLiteral("update wz set prize='Third Prize' where id=(select min(id) from wz where prize is not null)")
        << QStringLiteral("The winner in wz row %1 (\"%2\", grade \"Third Prize\") won \"First Prize\" by the journal (entry 1).");
    // Photo 3 did not win, so giving it a class creates a winner that no entry explains.
    QTest::newRow("a photo written as a winner by hand")
        << QStringLiteral("update photo set class='Second Prize' where id=3")
        << QStringLiteral("The winner in photo row 3 (\"Person 3\", grade \"Second Prize\") is not in the journal.");
    // The trigger has to be dropped first, since the journal refuses updates while it exists; the
    // edit breaks entry 1's own hash.
    QTest::newRow("an entry's grade edited")
        << QStringLiteral("drop trigger journal_no_update;update journal set grade='Third Prize' where seq=1")
        << QStringLiteral("Entry 1 does not match its hash.");
    // The test fills %1 with the hash of entry 1 as edited, so entry 1 passes its own check and
    // the fault shows only at entry 2's link.
    QTest::newRow("an entry edited and hashed again")
        << QStringLiteral("drop trigger journal_no_update;update journal set grade='Third Prize', hash='%1' where seq=1")
        << QStringLiteral("Entry 2 does not follow entry 1: the previous hash differs.");
    // "[{}]" is a winner object with no fields, which verify reports as unreadable rather than as
    // a plain hash mismatch.
    QTest::newRow("an entry's winners made unreadable")
        << QStringLiteral("drop trigger journal_no_update;update journal set winners='[{}]' where seq=2")
        << QStringLiteral("Entry 2 does not match its hash: its winners cannot be read.");
    // Photo 1 won, but no Absent entry names it.
    QTest::newRow("a photo winner marked absent by hand")
        << QStringLiteral("update photo set absent=1 where id=1")
        << QStringLiteral("The winner in photo row 1 (\"Person 1\", grade \"Second Prize\") is marked absent, but the journal does not say so.");
    QTest::newRow("the first entry deleted")
        << QStringLiteral("drop trigger journal_no_delete;delete from journal where seq=1")
        << QStringLiteral("Entry 1 is missing: the journal begins at entry 2.");
    // Without entry 2 the remaining chain is intact, so the fault reported is a photo winner that
    // no entry explains, here row 1.
    QTest::newRow("the last entry deleted")
        << QStringLiteral("drop trigger journal_no_delete;delete from journal where seq=2")
        << QStringLiteral("The winner in photo row 1 (\"Person 1\", grade \"Second Prize\") is not in the journal.");
}

void JournalTest::tamperingFailsNamingTheFault()
{
    QFETCH(QString, change);
    QFETCH(QString, fault);
    ProgramFolder folder;
    drawTwice(folder);
    // The name changed by hand was drawn at random: the fault names it by its row and text.
    if (change.startsWith(QLatin1String("update wz"))) {
        // The part after "where id=" is the subquery, so this runs, for example, "select (select
        // min(id) from wz where prize is null)" before the change, giving the row the change will
        // hit.
        const QString id = folder.scalar(QStringLiteral("select ") + change.section(QStringLiteral("where id="), 1)).toString();
        fault = fault.arg(id, folder.scalar(QStringLiteral("select wz from wz where id=") + id).toString());
    }
    // An edited entry whose own hash is made to match again still breaks the next link.
    JournalEntry edited = entriesOf(folder).first();
    // Makes the same edit as the "edited and hashed again" row, so EntryHash yields the hash that
    // row writes back.
    edited.grade = QStringLiteral("Third Prize");
    // Only that row contains %1; every other change runs as given.
    if (change.contains(QLatin1String("%1")))
        change = change.arg(EntryHash(edited));
    {
        OwnConnection c(folder.file(QStringLiteral("db.MDB")));
        // A change may hold several statements separated by semicolons, run in order, so the
        // trigger is dropped before the edit.
        QVERIFY2(c.runAll(change), qPrintable(c.error()));
    }

    const JournalCommandResult result = verify(folder);
    QCOMPARE(result.output, fault);
    // Exit code 1 means a fault was found, as against 0 for an intact chain and 2 for input that
    // cannot be used.
    QCOMPARE(result.exitCode, 1);
}

void JournalTest::reinitialisationIsJournaledAndReleasesTheWinners()
{
    ProgramFolder folder;
    drawTwice(folder);
    // Taken before the re-initialisation, so a name that won can later be given its old grade
    // back.
    const QString wonId = folder.scalar(QStringLiteral("select min(id) from wz where prize is not null")).toString();
    {
        DrawSession names(DrawSession::Mode::Names, SlotCount);
        // The first notice of a successful re-initialisation reads "Initialized!".
        QCOMPARE(names.reinitialise().first().text, QStringLiteral("Initialized!"));
    }
    QCOMPARE(verify(folder).output, QStringLiteral("3 entries, chain intact"));
    const JournalEntry entry = entriesOf(folder).last();
    QCOMPARE(entry.kind, JournalKind::Reinitialisation);
    QCOMPARE(entry.mode, JournalMode::Names);
    // The re-initialisation entry records the pool of four names and no winners.
    QCOMPARE(entry.pool, qint64(4));
    QVERIFY(entry.winners.isEmpty());

    // The photo winners stay explained; a name given back its old grade is not.
    folder.sql(QStringLiteral("update wz set prize='First Prize' where id=") + wonId);
    const JournalCommandResult result = verify(folder);
    // Only the start of the output is compared, because the name's text was drawn at random.
    QVERIFY2(result.output.startsWith(QStringLiteral("The winner in wz row %1 ").arg(wonId)), qPrintable(result.output));
    QCOMPARE(result.exitCode, 1);
}

void JournalTest::absentAndUndoEntriesMustFitTheDraws_data()
{
    // Entries appended after the two draws, about the photo draw (entry 2: photos 2 and 1 for
    // the second grade): "absent N" marks photo row N absent, "undo" repeats the draw,
    // "undo 1" names photo 1 only.
    QTest::addColumn<QStringList>("appended");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("outcome");
    // %1 takes the entry count expected after the appends, for example 3 when one entry is
    // appended after the two draws.
    const QString intact = QStringLiteral("%1 entries, chain intact");
    QTest::newRow("absent, journaled and marked") << QStringList{QStringLiteral("absent 1")}
                                                  << QStringLiteral("update photo set absent=1 where id=1") << intact.arg(3);
    // The entry alone is not enough: the photo row must carry absent=1 as well.
    QTest::newRow("absent, journaled but not marked")
        << QStringList{QStringLiteral("absent 1")} << QString()
        << QStringLiteral("The winner in photo row 1 (\"Person 1\", grade \"Second Prize\") is absent by the journal (entry 3), but not marked so.");
    // Photo 3 never won Second Prize, so this Absent entry names no present winner.
    QTest::newRow("absent, of a photo that did not win")
        << QStringList{QStringLiteral("absent 3")} << QString()
        << QStringLiteral("Entry 3 marks row 3 absent, but the journal has no such present winner of \"Second Prize\".");
    // The second Absent finds photo 1 already absent, so it is no longer a present winner.
    QTest::newRow("absent twice") << QStringList{QStringLiteral("absent 1"), QStringLiteral("absent 1")}
                                  << QStringLiteral("update photo set absent=1 where id=1")
                                  << QStringLiteral("Entry 4 marks row 1 absent, but the journal has no such present winner of \"Second Prize\".");
    QTest::newRow("undo, journaled and released") << QStringList{QStringLiteral("undo")}
                                                  << QStringLiteral("update photo set class=null") << intact.arg(3);
    // A draw can be undone even when one of its winners was marked absent; clearing class releases
    // both photos.
    QTest::newRow("undo of an absent winner's draw")
        << QStringList{QStringLiteral("absent 2"), QStringLiteral("undo")}
        << QStringLiteral("update photo set absent=1 where id=2;update photo set class=null") << intact.arg(4);
    // An Undo entry without cleared classes leaves photo winners that no draw explains.
    QTest::newRow("undo, journaled but the winners kept")
        << QStringList{QStringLiteral("undo")} << QString()
        << QStringLiteral("The winner in photo row 1 (\"Person 1\", grade \"Second Prize\") is not in the journal.");
    // "undo 1" names photo 1 alone, whereas the draw chose 2 and 1.
    QTest::newRow("undo naming other winners") << QStringList{QStringLiteral("undo 1")}
                                               << QStringLiteral("update photo set class=null")
                                               << QStringLiteral("Entry 3 undoes entry 2, but names other winners.");
    // The second undo finds no photo draw left: entry 2 is already undone and entry 1 is a name
    // draw.
    QTest::newRow("undo past the first draw") << QStringList{QStringLiteral("undo"), QStringLiteral("undo")}
                                              << QStringLiteral("update photo set class=null")
                                              << QStringLiteral("Entry 4 undoes a draw, but no draw of its mode is left to undo.");
}

void JournalTest::absentAndUndoEntriesMustFitTheDraws()
{
    QFETCH(QStringList, appended);
    QFETCH(QString, change);
    QFETCH(QString, outcome);
    ProgramFolder folder;
    drawTwice(folder);
    // Entry 2, at index 1, is the photo draw.
    const JournalEntry photoDraw = entriesOf(folder).at(1);
    {
        OwnConnection c(folder.file(QStringLiteral("db.MDB")));
        for (const QString &appendedEntry : appended) {
            JournalEntry entry;
            // The first word picks the kind: "undo" gives Undo, and anything else gives Absent.
            entry.kind = appendedEntry.section(QLatin1Char(' '), 0, 0) == QLatin1String("undo") ? JournalKind::Undo : JournalKind::Absent;
            entry.mode = JournalMode::Photos;
            entry.grade = photoDraw.grade;
            const qint64 row = appendedEntry.section(QLatin1Char(' '), 1).toLongLong();
            // With no number, row is 0 and the entry copies every winner of the photo draw;
            // otherwise it names row N alone, with text "Person N" and no file.
            entry.winners = row == 0 ? photoDraw.winners : QList<JournalWinner>{{row, QStringLiteral("Person %1").arg(row), QString()}};
            // Entries are appended in list order, so "absent 2, undo" puts the Absent before the
            // Undo.
            AppendJournalEntry(c.db(), entry);
        }
        // An empty change runs nothing, because the || skips runAll.
        QVERIFY2(change.isEmpty() || c.runAll(change), qPrintable(c.error()));
    }
    const JournalCommandResult result = verify(folder);
    QCOMPARE(result.output, outcome);
    // The exit code follows the outcome: 0 only for an intact chain, 1 otherwise.
    QCOMPARE(result.exitCode, outcome.endsWith(QLatin1String("chain intact")) ? 0 : 1);
}

// A draw whose entry cannot be appended is not recorded at all.
void JournalTest::failedAppendRecordsNothing()
{
    ProgramFolder folder;
    drawTwice(folder);
    {
        OwnConnection c(folder.file(QStringLiteral("db.MDB")));
        // This trigger aborts every insert into journal with the message "journal full", so each
        // later append fails.
        QVERIFY(c.run(QStringLiteral("create trigger journal_full before insert on journal begin select raise(abort, 'journal full'); end")));
    }
    // Both modes go through the same failing cycle.
    for (const DrawSession::Mode mode : {DrawSession::Mode::Names, DrawSession::Mode::Photos}) {
        DrawSession session(mode, SlotCount);
        session.advance();
        // One name, or photo 3, neither of which has won before.
        if (mode == DrawSession::Mode::Names)
            session.rollNames(1);
        else
            session.showPhotos({3});
        session.advance();
        const DrawNotices notices = mode == DrawSession::Mode::Names ? session.recordNameWinners(Second)
                                                                     : session.recordPhotoWinners(First);
        // The failure comes back as notices, and both tables keep the two winners each from
        // drawTwice.
        QVERIFY(!notices.isEmpty());
        QCOMPARE(folder.scalar(QStringLiteral("select count(*) from wz where prize is not null")).toInt(), 2);
        QCOMPARE(folder.scalar(QStringLiteral("select count(*) from photo where class is not null")).toInt(), 2);
        // Re-initialisation is refused with an error box as well.
        QCOMPARE(session.reinitialise().first().box, DrawNotice::Box::Error);
        // The earlier draw is still offered for undo, but its Undo entry cannot be appended, so
        // nothing is undone and the error carries the trigger's message.
        const DrawSession::Undoable undoable = session.lastDrawToUndo();
        QVERIFY(undoable.draw);
        const DrawSession::UndoOutcome undo = session.undoLastDraw(*undoable.draw);
        QVERIFY(!undo.undone);
        QCOMPARE(undo.notices.first().box, DrawNotice::Box::Error);
        QVERIFY2(undo.notices.first().text.contains(QLatin1String("journal full")), qPrintable(undo.notices.first().text));
        QCOMPARE(folder.scalar(QStringLiteral("select count(*) from wz where prize is not null")).toInt(), 2);
        QCOMPARE(folder.scalar(QStringLiteral("select count(*) from photo where class is not null")).toInt(), 2);
    }
    // Entries 1 and 2 are untouched, so the journal still verifies.
    QCOMPARE(verify(folder).output, QStringLiteral("2 entries, chain intact"));
}

void JournalTest::undoGivesTheLatestDrawOfTheModeBack_data()
{
    // Steps: "names First" draws two names for "First", "photos Second" two photos, "absent
    // names" marks the first winner of the latest name draw absent, "reinitialise names" and
    // "undo names" as the operator does them. undone: per undo, the entry of the draw it gives
    // back, 0 for nothing left to undo.
    QTest::addColumn<QStringList>("steps");
    // undone holds one expected sequence number per undo step, used in order; nameWinners and
    // photoWinners are the counts of rows still holding a grade at the end.
    QTest::addColumn<QList<qint64>>("undone");
    QTest::addColumn<int>("nameWinners");
    QTest::addColumn<int>("photoWinners");
    // Steps are separated by commas; within a step, a space separates the action from its
    // argument.
    const auto steps = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char(',')); };
    QTest::newRow("one name draw") << steps("names First,undo names") << QList<qint64>{1} << 0 << 0;
    QTest::newRow("one photo draw") << steps("photos First,undo photos") << QList<qint64>{1} << 0 << 0;
    // Undo walks back: first the latest draw, sequence 2, then sequence 1.
    QTest::newRow("back through two draws") << steps("names First,names Second,undo names,undo names")
                                            << QList<qint64>{2, 1} << 0 << 0;
    // Once the only photo draw is undone, a second undo finds nothing, written as 0.
    QTest::newRow("nothing left after the one draw") << steps("photos First,undo photos,undo photos") << QList<qint64>{1, 0}
                                                     << 0 << 0;
    // After a re-initialisation, undo can no longer reach the names drawn before it.
    QTest::newRow("nothing left after re-initialisation") << steps("names First,reinitialise names,undo names")
                                                          << QList<qint64>{0} << 0 << 0;
    // Re-initialising names does not stop the photo draw from being undone.
    QTest::newRow("re-initialisation of the other mode") << steps("photos First,reinitialise names,undo photos")
                                                         << QList<qint64>{1} << 0 << 0;
    QTest::newRow("an absent name winner") << steps("names First,absent names,undo names") << QList<qint64>{1} << 0 << 0;
    QTest::newRow("an absent photo winner") << steps("photos First,absent photos,undo photos") << QList<qint64>{1} << 0 << 0;
    // Entries are 1 names First, 2 photos Second and 3 names Third; undo photos gives back 2 and
    // undo names gives back 3, which leaves the two First winners.
    QTest::newRow("across a mode switch") << steps("names First,photos Second,names Third,undo photos,undo names")
                                          << QList<qint64>{2, 3} << 2 << 0;
    // With no photo draw to undo, the two name winners stay.
    QTest::newRow("nothing of the mode drawn") << steps("names First,undo photos") << QList<qint64>{0} << 2 << 0;
}

void JournalTest::undoGivesTheLatestDrawOfTheModeBack()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<qint64>, undone);
    QFETCH(int, nameWinners);
    QFETCH(int, photoWinners);
    ProgramFolder folder;
    addCandidates(folder);
    // std::as_const keeps the range-for from detaching the shared list.
    for (const QString &step : std::as_const(steps)) {
        const QString action = step.section(QLatin1Char(' '), 0, 0);
        const QString argument = step.section(QLatin1Char(' '), 1);
        if (action == QLatin1String("names") || action == QLatin1String("photos")) {
            // Each step uses a session of its own, which ends with the step.
            DrawSession session(modeNamed(action), SlotCount);
            drawTwo(session, folder, argument);
        } else if (action == QLatin1String("absent")) {
            // markAbsent expects the journal's mode constant, so the argument is mapped through
            // modeNamed.
            markAbsent(folder, modeNamed(argument) == DrawSession::Mode::Names ? JournalMode::Names : JournalMode::Photos);
        } else if (action == QLatin1String("reinitialise")) {
            DrawSession session(modeNamed(argument), SlotCount);
            QCOMPARE(session.reinitialise().first().text, QStringLiteral("Initialized!"));
        } else {
            const bool names = modeNamed(argument) == DrawSession::Mode::Names;
            DrawSession session(modeNamed(argument), SlotCount);
            // The entries before the undo serve both to compare counts and to look up the expected
            // draw by its sequence number.
            const QList<JournalEntry> before = entriesOf(folder);
            const DrawSession::Undoable undoable = session.lastDrawToUndo();
            // takeFirst uses the expectations in step order; the isEmpty check at the end proves
            // that every one was used.
            const qint64 expected = undone.takeFirst();
            // 0 expects no draw, an information notice, and no appended entry.
            if (expected == 0) {
                QVERIFY(!undoable.draw);
                QCOMPARE(undoable.notices, (DrawNotices{{DrawNotice::Box::Information, names ? QStringLiteral("No name draw is left to undo.")
                                                                                            : QStringLiteral("No photo draw is left to undo.")}}));
                QCOMPARE(entriesOf(folder).size(), before.size());
                continue;
            }
            QVERIFY(undoable.notices.isEmpty());
            QVERIFY(undoable.draw);
            // Entries come back in sequence order starting from 1, so sequence N sits at index
            // N-1.
            const JournalEntry draw = before.at(expected - 1);
            QCOMPARE(undoable.draw->seq, expected);
            // The draw that lastDrawToUndo offered is passed back, as when the operator confirms
            // it.
            const DrawSession::UndoOutcome outcome = session.undoLastDraw(*undoable.draw);
            QVERIFY(outcome.undone);
            QCOMPARE(outcome.notices, (DrawNotices{{DrawNotice::Box::Information,
                                                    QStringLiteral("Undone: the winners of \"%1\" are candidates again.").arg(draw.grade)}}));
            const QList<JournalEntry> after = entriesOf(folder);
            QCOMPARE(after.size(), before.size() + 1);
            // The Undo entry copies the mode, grade and winners of the draw it gives back.
            QCOMPARE(after.last().kind, JournalKind::Undo);
            QCOMPARE(after.last().mode, draw.mode);
            QCOMPARE(after.last().grade, draw.grade);
            QCOMPARE(after.last().winners, draw.winners);
            // Every row given back must have neither a grade nor an absent mark, so an absent
            // winner becomes a full candidate again.
            for (const JournalWinner &winner : draw.winners)
                QVERIFY(folder.scalar(QStringLiteral("select %1 is null and absent is null from %2 where id=%3")
                                          .arg(names ? QStringLiteral("prize") : QStringLiteral("class"),
                                               names ? QStringLiteral("wz") : QStringLiteral("photo"))
                                          .arg(winner.id)).toBool());
        }
    }
    QVERIFY(undone.isEmpty());
    QCOMPARE(folder.scalar(QStringLiteral("select count(*) from wz where prize is not null")).toInt(), nameWinners);
    QCOMPARE(folder.scalar(QStringLiteral("select count(*) from photo where class is not null")).toInt(), photoWinners);
    OwnConnection c(folder.file(QStringLiteral("db.MDB")));
    // PoolMismatch must return an empty text after every sequence of steps.
    QCOMPARE(PoolMismatch(c), QString());
    const JournalCommandResult result = verify(folder);
    // The count is read back, so each row's verify text matches its own total.
    QCOMPARE(result.output, QStringLiteral("%1 entries, chain intact").arg(entriesOf(folder).size()));
    QCOMPARE(result.exitCode, 0);
}

// The operator agreed to undo one draw; if another copy of the program drew or undid
// meanwhile, that is no longer the draw an undo gives back.
void JournalTest::undoOfADrawNoLongerTheLatestChangesNothing_data()
{
    // true draws again in another session; false undoes the same draw there first.
    QTest::addColumn<bool>("drawMeanwhile");
    QTest::newRow("another draw meanwhile") << true;
    QTest::newRow("undone meanwhile") << false;
}

void JournalTest::undoOfADrawNoLongerTheLatestChangesNothing()
{
    QFETCH(bool, drawMeanwhile);
    ProgramFolder folder;
    addCandidates(folder);
    DrawSession session(DrawSession::Mode::Names, SlotCount);
    drawTwo(session, folder, First);
    // The offer is taken before the other session acts, so by the time it is used it is stale.
    const DrawSession::Undoable undoable = session.lastDrawToUndo();
    QVERIFY(undoable.draw);
    {
        // The second session ends before the first one tries its undo.
        DrawSession other(DrawSession::Mode::Names, SlotCount);
        if (drawMeanwhile)
            drawTwo(other, folder, Second);
        else
            QVERIFY(other.undoLastDraw(*other.lastDrawToUndo().draw).undone);
    }
    // group_concat of id and grade gives a fingerprint of the winners, so any change to them shows
    // up as a different value.
    const QString winners = QStringLiteral("select group_concat(id || prize) from wz where prize is not null");
    const QVariant before = folder.scalar(winners);
    const qsizetype entries = entriesOf(folder).size();

    // The stale offer must be refused with a plain notice, leaving the winners and the journal as
    // they were.
    const DrawSession::UndoOutcome outcome = session.undoLastDraw(*undoable.draw);
    QVERIFY(!outcome.undone);
    QCOMPARE(outcome.notices, (DrawNotices{{DrawNotice::Box::Plain,
                                            QStringLiteral("The draws have changed meanwhile, perhaps in another copy of the program: "
                                                           "nothing was undone. Undo again to see the latest draw.")}}));
    QCOMPARE(folder.scalar(winners), before);
    QCOMPARE(entriesOf(folder).size(), entries);
    // Whatever the other session did, the journal it left is valid.
    QCOMPARE(verify(folder).exitCode, 0);
}

void JournalTest::undoTakesItsWinnersOffTheScreen_data()
{
    QTest::addColumn<QString>("mode");
    // clearedFirst advances once more after recording, before the undo.
    QTest::addColumn<bool>("clearedFirst");
    QTest::newRow("names on screen") << QStringLiteral("names") << false;
    QTest::newRow("photos on screen") << QStringLiteral("photos") << false;
    QTest::newRow("names, screen cleared") << QStringLiteral("names") << true;
    QTest::newRow("photos, screen cleared") << QStringLiteral("photos") << true;
}

void JournalTest::undoTakesItsWinnersOffTheScreen()
{
    QFETCH(QString, mode);
    QFETCH(bool, clearedFirst);
    ProgramFolder folder;
    addCandidates(folder);
    DrawSession session(modeNamed(mode), SlotCount);
    drawTwo(session, folder, First);
    // The advance after recording clears the screen; the test checks that this is the step taken.
    if (clearedFirst)
        QCOMPARE(session.advance().taken, DrawSession::Step::ClearScreen);

    const DrawSession::UndoOutcome outcome = session.undoLastDraw(*session.lastDrawToUndo().draw);
    QVERIFY(outcome.undone);
    // The undo reports a cleared screen only when winners were still on it.
    QCOMPARE(outcome.screenCleared, !clearedFirst);
    QCOMPARE(session.step(), DrawSession::Step::Start);
    QVERIFY(session.shownEntries().isEmpty());
    // A default-constructed array has every slot empty.
    QCOMPARE(session.shownPhotos(), (std::array<std::optional<int>, SlotCount>{}));
    // A cleared screen stays armed for the next roll; the undone one starts over.
    QCOMPARE(session.drawOpen(), clearedFirst);
    // What is shown now is no recorded draw: recording it again writes nothing.
    QVERIFY(session.recordPhotoWinners(Second).isEmpty());
    // Both record calls run whatever the mode, and neither adds a draw entry.
    QVERIFY(session.recordNameWinners(Second).isEmpty());
    // Only the one draw made by drawTwo is in the journal.
    QCOMPARE(folder.scalar(QStringLiteral("select count(*) from journal where kind='draw'")).toInt(), 1);
}

void JournalTest::exportPassesTheStandaloneVerifierUntilTampered()
{
    // Without python3 this test fails rather than being skipped.
    QVERIFY2(!python().isEmpty(), "python3 is needed to run the standalone verifier");
    ProgramFolder folder;
    drawTwice(folder);
    const QString json = folder.file(QStringLiteral("journal.json"));
    // --export-journal takes the output file first, then the database.
    const JournalCommandResult exported =
        RunJournalCommand({QStringLiteral("--export-journal"), json, folder.file(QStringLiteral("db.MDB"))}, QString());
    QCOMPARE(exported.output, QStringLiteral("2 entries exported to %1").arg(json));
    QCOMPARE(exported.exitCode, 0);
    // The standalone verifier must accept the export with the same text the program itself prints.
    QCOMPARE(runVerifier(json), std::make_pair(0, QStringLiteral("2 entries, chain intact")));

    // The untouched export, so that each tamper case starts from a clean copy.
    const QJsonObject document = QJsonDocument::fromJson(readBytes(json)).object();
    // Builds an edit of the entry at index: the entry's object is a copy, so it is taken out,
    // changed, and stored back.
    const auto entryChange = [](int index, const std::function<void(QJsonObject &)> &change) {
        return [=](QJsonArray &entries) {
            QJsonObject entry = entries[index].toObject();
            change(entry);
            entries[index] = entry;
        };
    };
    const struct
    {
        const char *name;
        std::function<void(QJsonArray &)> change;
        int exitCode;
        QString output;
    } cases[] = {
        {"a winner renamed", entryChange(1, [](QJsonObject &e) {
             // The winners array and the winner object are copied out and stored back at each
             // level for the same reason.
             QJsonArray winners = e[QStringLiteral("winners")].toArray();
             QJsonObject winner = winners[0].toObject();
             // winners[0] of entry 2 is photo 2, now renamed to the text of a photo that never
             // won.
             winner[QStringLiteral("text")] = QStringLiteral("Person 3");
             winners[0] = winner;
             e[QStringLiteral("winners")] = winners;
         }),
         1, QStringLiteral("Entry 2 does not match its hash.")},
        {"the pool changed", entryChange(0, [](QJsonObject &e) { e[QStringLiteral("pool")] = 5; }), 1,
         QStringLiteral("Entry 1 does not match its hash.")},
        {"the first entry left out", [](QJsonArray &entries) { entries.removeFirst(); }, 1,
         QStringLiteral("Entry 1 is missing: entry 2 comes in its place.")},
        {"the link to the previous entry cut", entryChange(1, [](QJsonObject &e) { e[QStringLiteral("previous")] = QString(); }), 1,
         QStringLiteral("Entry 2 does not match its hash.")},
        {"a pool that is no number", entryChange(0, [](QJsonObject &e) { e[QStringLiteral("pool")] = QStringLiteral("4"); }), 2,
         QStringLiteral("%1: is no exported draw journal.").arg(json)},
    };
    for (const auto &tamper : cases) {
        // Every case starts from the original entries and writes back an object holding only the
        // entries key.
        QJsonArray entries = document[QStringLiteral("entries")].toArray();
        tamper.change(entries);
        writeBytes(json, QJsonDocument(QJsonObject{{QStringLiteral("entries"), entries}}).toJson());
        QCOMPARE(runVerifier(json), std::make_pair(tamper.exitCode, tamper.output));
    }
    // A truncated JSON text is no usable export and must give exit code 2.
    writeBytes(json, "{\"entries\": [");
    QCOMPARE(runVerifier(json).first, 2);
}

void JournalTest::unsuitableInputExitsTwoAndChangesNothing()
{
    ProgramFolder folder;
    drawTwice(folder);
    const QString db = folder.file(QStringLiteral("db.MDB"));
    const QString text = folder.file(QStringLiteral("notes.MDB"));
    const QString bare = folder.file(QStringLiteral("bare.MDB"));
    const QString json = folder.file(QStringLiteral("out.json"));
    // A text file with the database extension, which cannot be read as a database.
    writeBytes(text, "These are the show's notes, no database at all.\n");
    {
        OwnConnection c(bare);
        // bare is a real database with a wz table but no journal.
        QVERIFY(c.run(QStringLiteral("create table wz(id integer primary key, wz text, prize text)")));
    }
    // The bytes are taken before the commands run, to prove that none of them writes to any of
    // these files.
    const QByteArray dbBytes = readBytes(db);
    const QByteArray textBytes = readBytes(text);
    const QByteArray bareBytes = readBytes(bare);

    const QString verifyFlag = QStringLiteral("--verify-journal");
    const QString exportFlag = QStringLiteral("--export-journal");
    const struct
    {
        QStringList arguments;
        QString output;
    } cases[] = {
        {{verifyFlag, db, db}, QStringLiteral("Usage:")},
        {{exportFlag}, QStringLiteral("Usage:")},
        {{exportFlag, QString(), db}, QStringLiteral("Usage:")},
        {{verifyFlag, folder.file(QStringLiteral("missing.MDB"))}, folder.file(QStringLiteral("missing.MDB: no such database file."))},
        {{verifyFlag, folder.path()}, folder.path() + QStringLiteral(": no such database file.")},
        {{verifyFlag, text}, text + QStringLiteral(": The database cannot be read:")},
        {{exportFlag, json, text}, text + QStringLiteral(": The database cannot be read:")},
        {{verifyFlag, bare}, bare + QStringLiteral(": The database has no draw journal.")},
        {{exportFlag, json, bare}, bare + QStringLiteral(": The database has no draw journal.")},
        {{exportFlag, folder.file(QStringLiteral("no/such/folder/out.json")), db},
         folder.file(QStringLiteral("no/such/folder/out.json: cannot be written:"))},
    };
    for (const auto &input : cases) {
        const JournalCommandResult result = RunJournalCommand(input.arguments, db);
        // Only the start is compared, because read and write errors add a further message after
        // the colon.
        QVERIFY2(result.output.startsWith(input.output), qPrintable(input.arguments.join(u' ') + QStringLiteral(" -> ") + result.output));
        QCOMPARE(result.exitCode, 2);
    }
    QCOMPARE(readBytes(db), dbBytes);
    QCOMPARE(readBytes(text), textBytes);
    QCOMPARE(readBytes(bare), bareBytes);
    // The exports aimed at the text file and the bare database must not create out.json.
    QVERIFY(!QFile::exists(json));
    // SQLite leaves files ending in -journal or -wal for its rollback journal and write-ahead log;
    // none may remain in the folder.
    QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("*-journal"), QStringLiteral("*-wal")}, QDir::Files), QStringList());
}

// The program itself, with no display at all: the commands dispatch before any window.
void JournalTest::programAnswersWithoutAWindow()
{
    ProgramFolder folder;
    drawTwice(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With the display and platform variables removed, the program has nothing to open a window
    // on, so the commands must answer without one.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const struct
    {
        QStringList arguments;
        int exitCode;
        QString output;
    } cases[] = {
        {{QStringLiteral("--verify-journal"), folder.file(QStringLiteral("db.MDB"))}, 0, QStringLiteral("2 entries, chain intact\n")},
        // The program's own database, as shipped: an empty journal.
        {{QStringLiteral("--verify-journal")}, 0, QStringLiteral("0 entries, chain intact\n")},
        {{QStringLiteral("--verify-journal"), folder.file(QStringLiteral("missing.MDB"))}, 2,
         folder.file(QStringLiteral("missing.MDB: no such database file.\n"))},
    };
    // Here output keeps its trailing newline, unlike runVerifier, which trims it.
    for (const auto &run : cases) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUELLMARK_APP_DIR "/quellmark"), run.arguments);
        QVERIFY(process.waitForFinished(-1));
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), run.output);
        QCOMPARE(process.exitCode(), run.exitCode);
    }
    // Photo 3 given a grade by hand, as in tamperingFailsNamingTheFault, must make the program
    // itself exit 1 as well.
    folder.sql(QStringLiteral("update photo set class='Second Prize' where id=3"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUELLMARK_APP_DIR "/quellmark"), {QStringLiteral("--verify-journal"), folder.file(QStringLiteral("db.MDB"))});
    QVERIFY(process.waitForFinished(-1));
    QCOMPARE(process.exitCode(), 1);
}

// QTEST_MAIN provides main, which creates the application object and runs every test slot; the moc
// include supplies the Q_OBJECT code for a class defined in this .cpp file.
QTEST_MAIN(JournalTest)
#include "test_journal.moc"

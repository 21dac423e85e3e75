// The draw's rules without a window: the button cycle, the pre-draw check, the name roll,
// the recording and the notices a failure leaves for the window to show.
#include "data/Statement.h"
#include "data/StatementOutcome.h"
#include "draw/DrawSession.h"
#include "support/OwnConnection.h"
#include "support/ProgramFolder.h"

#include <QSet>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

// Every failed statement's notice text ends with this marker.
const QString Marker = QStringLiteral("\r\n错误");

// mode 0 draws photos, 1 names.
struct Engine
{
    // photoCount defaults to SlotCount, so one slot per photo unless a test asks for fewer.
    explicit Engine(int mode, int photoCount = SlotCount)
        : session(mode == 1 ? DrawSession::Mode::Names : DrawSession::Mode::Photos, photoCount)
    {
    }

    // These give the text of the statements the session last used, so tests can check the exact
    // SQL run.
    const Statement &counts() const { return session.statements().counts; }
    const Statement &names() const { return session.statements().names; }

    ProgramFolder folder;
    DrawSession session;
};

void addNames(const ProgramFolder &folder, const QStringList &names)
{
    for (const QString &name : names)
        folder.sql(QStringLiteral("insert into wz(wz) values(%1)").arg(Quoted(name)));
}

QList<int> addPhotos(const ProgramFolder &folder, int count)
{
    QList<int> ids;
    for (int number = 1; number <= count; ++number) {
        folder.sql(QStringLiteral("insert into photo(xm,filename) values('Person %1','p%1.png')").arg(number));
        // max(id) right after the insert is the new row's id, as long as nothing else inserts in
        // between.
        ids.append(folder.scalar(QStringLiteral("select max(id) from photo")).toInt());
    }
    return ids;
}

// Runs one statement whole on the engine's connection, for triggers with semicolons inside.
void runWhole(const QString &statement)
{
    Statement whole;
    whole.setText(statement);
    whole.execute();
}

int count(const ProgramFolder &folder, const QString &query)
{
    return folder.scalar(query).toInt();
}

// One 64x48 box per slot, passed to every rollPhotos call as the size to decode pictures into.
const QList<QSize> SlotSizes(SlotCount, QSize(64, 48));

// Ticks until a frame is on screen or the pick fails, as the roll timer would.
DrawSession::PhotoTick rollUntilShown(DrawSession &session)
{
    // A tick may show nothing yet without failing; the loop tries again after yielding the thread,
    // and stops only on a shown frame or on notices.
    for (;;) {
        DrawSession::PhotoTick tick = session.rollPhotos(SlotSizes, true);
        if (tick.shown || !tick.notices.isEmpty())
            return tick;
        QThread::yieldCurrentThread();
    }
}

QStringList textsOf(const DrawNotices &notices)
{
    QStringList texts;
    for (const DrawNotice &notice : notices)
        texts.append(notice.text);
    return texts;
}

}

class DrawSessionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buttonCycleDrawsNames();
    void undoQuestionListsTenAndWrapsMore();
    void captionsNameTheSteps();
    void startWithoutCandidatesArmsButDoesNotRoll_data();
    void startWithoutCandidatesArmsButDoesNotRoll();
    void failedCountLeavesTheDrawAsItWas_data();
    void failedCountLeavesTheDrawAsItWas();
    void clearScreenWhileRollingKeepsTheDrawOpen();
    void failedNameRollShowsItsTextAndRecordsNothing();
    void nameRecordingIsAllOrNothing();
    void secondCopyDrawingTheSameRowsIsRefused_data();
    void secondCopyDrawingTheSameRowsIsRefused();
    void photoRecordingWritesTheShownIdsInOneStatement();
    void photoRecordingFailureIsANotice();
    void nothingOnScreenRecordsNothing();
    void preDrawStepEmptiesTheSlots();
    void reinitialisationReportsItsOutcome();
    void winnerCountTextAndItsFailure();
    void gradeTallyCountsTheWinnersOfTheMode_data();
    void gradeTallyCountsTheWinnersOfTheMode();
    void modeDecidesTheStatements_data();
    void modeDecidesTheStatements();
    void photoTicksShowDistinctCandidatesOnly_data();
    void photoTicksShowDistinctCandidatesOnly();
    void lowerPhotoCountDropsThePhotosPastIt_data();
    void lowerPhotoCountDropsThePhotosPastIt();
    void failedPickNamesTheStatementThatRan();
};

void DrawSessionTest::buttonCycleDrawsNames()
{
    Engine e(1);
    addNames(e.folder, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")});
    QSignalSpy rolled(&e.session, &DrawSession::rolled);
    QSignalSpy recorded(&e.session, &DrawSession::winnersRecorded);

    // Start arms the draw with no notices and starts the roll; the next step becomes Draw.
    DrawSession::StepOutcome start = e.session.advance();
    QCOMPARE(start.taken, DrawSession::Step::Start);
    QVERIFY(start.rollStarts);
    QCOMPARE(start.preparation.result, DrawSession::Preparation::Result::Armed);
    QVERIFY(start.preparation.notices.isEmpty());
    QVERIFY(e.session.drawOpen());
    QCOMPARE(e.session.step(), DrawSession::Step::Draw);

    const QStringList shown = e.session.rollNames(2).split(QLatin1Char('\r'));
    QCOMPARE(shown.size(), 2);
    QCOMPARE(rolled.count(), 1);
    // With two names, the roll reads the view wz2. Other tests drop wz3 and replace wz4, so the
    // view read follows the number of names asked for.
    QCOMPARE(e.names().text(), QStringLiteral("select * from wz2"));

    const DrawSession::StepOutcome draw = e.session.advance();
    QCOMPARE(draw.taken, DrawSession::Step::Draw);
    // Draw closes the draw and asks for recording; the step moves to Clear Screen.
    QVERIFY(draw.recordsWinners);
    QVERIFY(!e.session.drawOpen());
    QCOMPARE(e.session.step(), DrawSession::Step::ClearScreen);
    // The apostrophe in the grade checks that it is quoted in the statement written.
    QVERIFY(e.session.recordNameWinners(QStringLiteral("O'Neil Prize")).isEmpty());
    QCOMPARE(recorded.count(), 1);
    for (const QString &line : shown)
        QCOMPARE(e.folder.scalar(QStringLiteral("select prize from wz where wz=%1").arg(Quoted(line))).toString(),
                 QStringLiteral("O'Neil Prize"));
    // The winners stay shown until the next pre-draw step.
    QCOMPARE(e.session.shownNames().split(QLatin1Char('\r')), shown);

    // Clear Screen prepares the next draw (Armed), but does not start a roll; the cycle is back at
    // Start with nothing shown.
    const DrawSession::StepOutcome clear = e.session.advance();
    QCOMPARE(clear.taken, DrawSession::Step::ClearScreen);
    QCOMPARE(clear.preparation.result, DrawSession::Preparation::Result::Armed);
    QVERIFY(!clear.rollStarts);
    QCOMPARE(e.session.step(), DrawSession::Step::Start);
    QVERIFY(e.session.drawOpen());
    QVERIFY(e.session.shownNames().isEmpty());
}

void DrawSessionTest::captionsNameTheSteps()
{
    // The ampersand marks the keyboard shortcut letter of each button caption.
    QCOMPARE(DrawSession::caption(DrawSession::Step::Start), QStringLiteral("&Start"));
    QCOMPARE(DrawSession::caption(DrawSession::Step::Draw), QStringLiteral("&Draw"));
    QCOMPARE(DrawSession::caption(DrawSession::Step::ClearScreen), QStringLiteral("&Clear Screen"));
}

void DrawSessionTest::startWithoutCandidatesArmsButDoesNotRoll_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    // The two modes report a missing candidate list in different boxes and texts.
    QTest::newRow("names") << 1 << int(DrawNotice::Box::Warning)
                           << QStringLiteral("Did not find a list of persons not winning!");
    QTest::newRow("photos") << 0 << int(DrawNotice::Box::Plain)
                            << QStringLiteral("Draw picture not found!Can not lucky draw!");
}

void DrawSessionTest::startWithoutCandidatesArmsButDoesNotRoll()
{
    QFETCH(int, mode);
    QFETCH(int, box);
    QFETCH(QString, text);
    Engine e(mode);
    const DrawSession::StepOutcome start = e.session.advance();
    QCOMPARE(start.preparation.notices.size(), 1);
    QCOMPARE(int(start.preparation.notices[0].box), box);
    QCOMPARE(start.preparation.notices[0].text, text);
    // Arming without candidates leaves the draw open at Start, but no roll begins.
    QVERIFY(!start.rollStarts);
    QVERIFY(!e.session.candidatesFound());
    QVERIFY(e.session.drawOpen());
    QCOMPARE(e.session.step(), DrawSession::Step::Start);
}

void DrawSessionTest::failedCountLeavesTheDrawAsItWas_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    // The photo text ends in a full-width exclamation mark and the name text in a plain one, so
    // each is compared exactly as given.
    QTest::newRow("names") << 1 << QStringLiteral("wz") << QStringLiteral("select count(*) from wz where prize is null")
                           << int(DrawNotice::Box::Warning) << QStringLiteral("System error!");
    QTest::newRow("photos") << 0 << QStringLiteral("photo")
                            << QStringLiteral("select count(*) from photo where class is null")
                            << int(DrawNotice::Box::Plain) << QStringLiteral("System error！");
}

void DrawSessionTest::failedCountLeavesTheDrawAsItWas()
{
    QFETCH(int, mode);
    QFETCH(QString, table);
    QFETCH(QString, statement);
    QFETCH(int, box);
    QFETCH(QString, text);
    Engine e(mode);
    // Renaming the table makes the count statement fail when Start prepares.
    e.folder.sql(QStringLiteral("alter table %1 rename to gone").arg(table));

    const DrawSession::StepOutcome start = e.session.advance();
    const DrawNotices &notices = start.preparation.notices;
    // Three notices in order: the engine's error ending with Marker, the statement text that
    // failed, then the mode's own message in its box.
    QCOMPARE(notices.size(), 3);
    QCOMPARE(int(notices[0].box), int(DrawNotice::Box::Plain));
    QVERIFY(notices[0].text.endsWith(Marker));
    QCOMPARE(notices[1].text, statement);
    QCOMPARE(int(notices[2].box), box);
    QCOMPARE(notices[2].text, text);
    QCOMPARE(start.preparation.result, DrawSession::Preparation::Result::CountFailed);
    QVERIFY(start.preparation.ended());
    QVERIFY(!start.rollStarts);
    // A failed count closes the draw and keeps the step at Start, so the next click tries Start
    // again.
    QVERIFY(!e.session.drawOpen());
    QVERIFY(!e.session.candidatesFound());
    QCOMPARE(e.session.step(), DrawSession::Step::Start);
}

void DrawSessionTest::clearScreenWhileRollingKeepsTheDrawOpen()
{
    Engine e(1);
    addNames(e.folder, {QStringLiteral("Ann")});
    e.session.advance();
    e.session.rollNames(1);
    const DrawSession::Preparation again = e.session.prepare();
    // Preparing again mid-roll returns Cleared: the names go, but the draw stays open at Draw.
    QCOMPARE(again.result, DrawSession::Preparation::Result::Cleared);
    QVERIFY(e.session.drawOpen());
    QVERIFY(e.session.shownNames().isEmpty());
    QCOMPARE(e.session.step(), DrawSession::Step::Draw);
}

void DrawSessionTest::failedNameRollShowsItsTextAndRecordsNothing()
{
    Engine e(1);
    addNames(e.folder, {QStringLiteral("Ann")});
    // Without wz3, the roll of three names fails; what it returns is still shown, and the Draw
    // after it must write nothing.
    e.folder.sql(QStringLiteral("drop view wz3"));
    e.session.advance();
    const QString shown = e.session.rollNames(3);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(e.session.shownNames(), shown);
    e.session.advance();
    QVERIFY(e.session.recordNameWinners(QStringLiteral("First Prize")).isEmpty());
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from wz")), 1);
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from wz where prize is not null")), 0);

    // The next good tick is recordable again.
    QCOMPARE(e.session.rollNames(1), QStringLiteral("Ann"));
    e.session.recordNameWinners(QStringLiteral("First Prize"));
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from wz where prize='First Prize'")), 1);
}

void DrawSessionTest::nameRecordingIsAllOrNothing()
{
    Engine e(1);
    // Ann appears twice in wz; the trigger aborts any update that touches Boom.
    addNames(e.folder, {QStringLiteral("Ann"), QStringLiteral("Ann"), QStringLiteral("Boom")});
    runWhole(QStringLiteral("create trigger refuse before update on wz when new.wz='Boom' "
                            "begin select raise(abort,'refused'); end"));
    // A view of its own, without the entry column: these lines, in this order, found by text.
    e.folder.sql(QStringLiteral("drop view wz4"));
    // The replacement view lists Ann, Zed (not in wz), Boom and a line of two spaces, with no id
    // column, so recording has to find rows by text.
    e.folder.sql(QStringLiteral("create view wz4 as select 'Ann' as wz union all select 'Zed' union all "
                                "select 'Boom' union all select '  '"));
    e.session.advance();
    QCOMPARE(e.session.rollNames(4), QStringLiteral("Ann\rZed\rBoom\r  "));
    e.session.advance();
    // count() reads any single integer, here Boom's id, which the refused update statement names.
    const int boom = count(e.folder, QStringLiteral("select id from wz where wz='Boom'"));
    const DrawNotices notices = e.session.recordNameWinners(QStringLiteral("Gold"));

    // The refused line is told as the statement routines tell it; the lines before it are
    // taken back with it.
    QCOMPARE(notices.size(), 1);
    QCOMPARE(int(notices[0].box), int(DrawNotice::Box::Plain));
    // The notice ends with Marker and the refused update, which matches Boom by id.
    QVERIFY2(notices[0].text.endsWith(Marker + QStringLiteral("\r\nupdate wz set prize='Gold' where id=%1").arg(boom)),
             qPrintable(notices[0].text));
    // Nothing is left recorded: Ann's update, made before Boom's, was rolled back with it.
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from wz where prize is not null")), 0);
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from wz")), 3);

    // Without the refusal the same lines record one row per line: the preset is added.
    runWhole(QStringLiteral("drop trigger refuse"));
    QVERIFY(e.session.recordNameWinners(QStringLiteral("Gold")).isEmpty());
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from wz where wz='Ann' and prize='Gold'")), 1);
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from wz where wz='Zed' and prize='Gold'")), 1);
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from wz where wz='Boom' and prize='Gold'")), 1);
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from wz where wz='  '")), 0);
}

void DrawSessionTest::photoRecordingWritesTheShownIdsInOneStatement()
{
    Engine e(0);
    const QList<int> ids = addPhotos(e.folder, 5);
    QSignalSpy rolled(&e.session, &DrawSession::rolled);
    QSignalSpy recorded(&e.session, &DrawSession::winnersRecorded);
    e.session.advance();
    // Slots fill in the order given: slot 3 holds ids[4] and slot 4 is empty.
    e.session.showPhotos({ids[3], ids[1], ids[4]});
    QCOMPARE(rolled.count(), 1);
    QCOMPARE(e.session.shownPhotos()[2], std::optional<int>(ids[4]));
    QVERIFY(!e.session.shownPhotos()[3].has_value());

    e.session.advance();
    QVERIFY(e.session.recordPhotoWinners(QStringLiteral("It's Gold")).isEmpty());
    QCOMPARE(recorded.count(), 1);
    // One statement lists the ids in slot order, doubles the apostrophe in the grade, and only
    // touches rows still without a class.
    QCOMPARE(e.counts().text(),
             QStringLiteral("update photo set class='It''s Gold' where (id=%1 or id=%2 or id=%3) and class is null")
                                  .arg(ids[3])
                                  .arg(ids[1])
                                  .arg(ids[4]));
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from photo where class='It''s Gold'")), 3);
}

void DrawSessionTest::photoRecordingFailureIsANotice()
{
    Engine e(0);
    const QList<int> ids = addPhotos(e.folder, 2);
    e.session.advance();
    e.session.showPhotos(ids);
    // The trigger aborts every photo update, so recording must fail as a whole.
    runWhole(QStringLiteral("create trigger refuse before update on photo begin select raise(abort,'no'); end"));
    const DrawNotices notices = e.session.recordPhotoWinners(QStringLiteral("Gold"));
    QCOMPARE(textsOf(notices), QStringList{QStringLiteral("failed to write winning information, Redo lucky draw please!")});
    QCOMPARE(int(notices[0].box), int(DrawNotice::Box::Plain));
}

void DrawSessionTest::nothingOnScreenRecordsNothing()
{
    Engine e(0);
    addPhotos(e.folder, 1);
    e.session.advance();
    QSignalSpy recorded(&e.session, &DrawSession::winnersRecorded);
    // Nothing was shown after Start, so recording writes no rows and emits no signal.
    QVERIFY(e.session.recordPhotoWinners(QStringLiteral("Gold")).isEmpty());
    QCOMPARE(recorded.count(), 0);
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from photo where class is not null")), 0);
}

void DrawSessionTest::preDrawStepEmptiesTheSlots()
{
    Engine e(0);
    const QList<int> ids = addPhotos(e.folder, 3);
    e.session.advance();
    e.session.showPhotos(ids);
    // Clearing from slot 3 empties index 2 onward and keeps slots 1 and 2.
    e.session.clearPhotosFrom(3);
    QVERIFY(e.session.shownPhotos()[1].has_value());
    QVERIFY(!e.session.shownPhotos()[2].has_value());
    // The pre-draw step empties every slot, including those kept just above.
    e.session.prepare();
    for (const std::optional<int> &id : e.session.shownPhotos())
        QVERIFY(!id.has_value());
}

void DrawSessionTest::reinitialisationReportsItsOutcome()
{
    Engine e(1);
    addNames(e.folder, {QStringLiteral("Ann"), QStringLiteral("Zed")});
    e.folder.sql(QStringLiteral("update wz set prize='Gold'"));
    // zb1 names Zed. After reinitialisation Zed's row is gone from wz, while Ann stays with her
    // prize cleared, which gives the one null prize counted.
    e.folder.sql(QStringLiteral("insert into zb1(wz,prize) values('Zed','Gold')"));
    DrawNotices notices = e.session.reinitialise();
    QCOMPARE(textsOf(notices), QStringList{QStringLiteral("Initialized!")});
    QCOMPARE(int(notices[0].box), int(DrawNotice::Box::Information));
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from wz where prize is null")), 1);
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from wz where wz='Zed'")), 0);

    // Without zb1, reinitialisation fails and gives a single notice in an Error box.
    e.folder.sql(QStringLiteral("drop table zb1"));
    notices = e.session.reinitialise();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(int(notices[0].box), int(DrawNotice::Box::Error));
}

void DrawSessionTest::winnerCountTextAndItsFailure()
{
    Engine e(1);
    addNames(e.folder, {QStringLiteral("Ann"), QStringLiteral("Bob")});
    e.folder.sql(QStringLiteral("update wz set prize='Gold'"));
    DrawNotices notices;
    // The grade and the sentence are joined with no space between them.
    QCOMPARE(e.session.winnerCountText(QStringLiteral("Gold"), notices), QStringLiteral("GoldThere are 2 winners"));
    QVERIFY(notices.isEmpty());

    e.folder.sql(QStringLiteral("drop table wz"));
    QCOMPARE(e.session.winnerCountText(QStringLiteral("Gold"), notices), QString());
    // On failure the text is empty, with two notices; the second is the count statement that
    // failed.
    QCOMPARE(notices.size(), 2);
    QCOMPARE(notices[1].text, QStringLiteral("select count(*) from wz where prize='Gold' and absent is null"));
}

void DrawSessionTest::gradeTallyCountsTheWinnersOfTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("passedByTwo");
    // Gold has two winners who took the prize; in photo mode a third is marked absent.
    QTest::newRow("names, room left") << 1 << "5" << 2 << false << false;
    QTest::newRow("names, one left") << 1 << "3" << 2 << false << true;
    QTest::newRow("photos, full") << 0 << "2" << 2 << true << true;
    // C is absent, so only 2 of the 3 places are taken and 1 is left.
    QTest::newRow("photos, absent winner gives the place back") << 0 << "3" << 2 << false << true;
    // The literal null is inserted as SQL NULL, a grade without quantity, which gives no tally.
    QTest::newRow("no quantity, no tally") << 1 << "null" << -1 << false << false;
}

// The tally of a grade with a quantity counts as the winner count does; a grade without one
// has none, and changes nothing.
void DrawSessionTest::gradeTallyCountsTheWinnersOfTheMode()
{
    QFETCH(int, mode);
    QFETCH(QString, quantity);
    QFETCH(int, drawn);
    QFETCH(bool, full);
    QFETCH(bool, passedByTwo);
    Engine e(mode);
    e.folder.sql(QStringLiteral("insert into jxmc(name,quantity) values('Gold',%1)").arg(quantity));
    e.folder.sql(mode == 1 ? QStringLiteral("insert into wz(wz,prize) values('A','Gold');insert into wz(wz,prize) values('B','Gold');"
                                            "insert into wz(wz,prize) values('C','Silver')")
                           : QStringLiteral("insert into photo(xm,class) values('A','Gold');insert into photo(xm,class) values('B','Gold');"
                                            "insert into photo(xm,class,absent) values('C','Gold',1)"));
    const std::optional<GradeTally> tally = e.session.gradeTally(QStringLiteral("Gold"));
    QCOMPARE(tally.has_value(), drawn >= 0);
    if (!tally)
        return;
    QCOMPARE(tally->drawn, qint64(drawn));
    QCOMPARE(tally->quantity, quantity.toLongLong());
    QCOMPARE(tally->full(), full);
    QCOMPARE(tally->passedBy(2), passedByTwo);
    // left() never goes below 0, even when more were drawn than the quantity.
    QCOMPARE(tally->left(), qMax<qint64>(0, quantity.toLongLong() - drawn));
    QCOMPARE(tally->drawnAndLeft(), QStringLiteral("%1 / %2 drawn, %3 left").arg(drawn).arg(quantity).arg(tally->left()));
}

void DrawSessionTest::secondCopyDrawingTheSameRowsIsRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("photos") << 0;
    QTest::newRow("names") << 1;
}

// Two copies of the program on one database: the other one records a row this one shows
// between this one's last tick and its Draw.
void DrawSessionTest::secondCopyDrawingTheSameRowsIsRefused()
{
    QFETCH(int, mode);
    Engine e(mode);
    const QString table = mode == 0 ? QStringLiteral("photo") : QStringLiteral("wz");
    const QString column = mode == 0 ? QStringLiteral("class") : QStringLiteral("prize");
    QList<int> shown;
    if (mode == 0) {
        const QList<int> ids = addPhotos(e.folder, 4);
        e.session.advance();
        shown = {ids[0], ids[2]};
        e.session.showPhotos(shown);
    } else {
        addNames(e.folder, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("Dee")});
        e.session.advance();
        e.session.rollNames(2);
        // An entry without an id counts as -1, which matches no row.
        for (const DrawSession::ShownEntry &entry : e.session.shownEntries())
            shown.append(entry.id.value_or(-1));
    }
    QCOMPARE(shown.size(), 2);
    e.session.advance();

    // A separate connection on the same database file plays the second copy; it takes shown[1]
    // only if that row is still a candidate.
    OwnConnection other(e.folder.file(QStringLiteral("db.MDB")));
    QVERIFY2(other.run(QStringLiteral("update %1 set %2='Silver' where id=%3 and %2 is null").arg(table, column).arg(shown[1])),
             qPrintable(other.error()));
    QSignalSpy recorded(&e.session, &DrawSession::winnersRecorded);
    const DrawNotices notices = mode == 0 ? e.session.recordPhotoWinners(QStringLiteral("Gold"))
                                          : e.session.recordNameWinners(QStringLiteral("Gold"));

    QVERIFY(!notices.isEmpty());
    // Photo mode first reports the general write failure; both modes end with the notice naming
    // the row already won.
    if (mode == 0)
        QCOMPARE(notices.first().text, QStringLiteral("failed to write winning information, Redo lucky draw please!"));
    QVERIFY2(notices.last().text.startsWith(QStringLiteral("Someone on screen has won already")),
             qPrintable(notices.last().text));
    QCOMPARE(recorded.count(), 0);
    // Nothing half-written: the row the other copy left alone is still a candidate.
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from %1 where %2='Gold'").arg(table, column)), 0);
    QCOMPARE(e.folder.scalar(QStringLiteral("select %2 from %1 where id=%3").arg(table, column).arg(shown[1])).toString(),
             QStringLiteral("Silver"));
    QVERIFY(e.folder.scalar(QStringLiteral("select %2 from %1 where id=%3").arg(table, column).arg(shown[0])).isNull());
}

void DrawSessionTest::modeDecidesTheStatements_data()
{
    QTest::addColumn<int>("madeWith");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("counting");
    QTest::addColumn<QString>("winners");
    // Photo winners are counted from the prize table, name winners from wz without the absent
    // ones.
    QTest::newRow("photos") << 0 << 0 << QStringLiteral("select count(*) from photo where class is null")
                            << QStringLiteral("select count(*) from prize where class='Gold'");
    QTest::newRow("names") << 1 << 1 << QStringLiteral("select count(*) from wz where prize is null")
                           << QStringLiteral("select count(*) from wz where prize='Gold' and absent is null");
    QTest::newRow("photos, then names") << 0 << 1 << QStringLiteral("select count(*) from wz where prize is null")
                                        << QStringLiteral("select count(*) from wz where prize='Gold' and absent is null");
    QTest::newRow("names, then photos") << 1 << 0 << QStringLiteral("select count(*) from photo where class is null")
                                        << QStringLiteral("select count(*) from prize where class='Gold'");
}

// The mode the window passes on decides every statement from then on.
void DrawSessionTest::modeDecidesTheStatements()
{
    QFETCH(int, madeWith);
    QFETCH(int, mode);
    QFETCH(QString, counting);
    QFETCH(QString, winners);
    Engine e(madeWith);
    addNames(e.folder, {QStringLiteral("Ann")});
    addPhotos(e.folder, 1);
    // setMode overrides the mode the engine was built with, so madeWith must not show in any
    // statement.
    e.session.setMode(mode == 1 ? DrawSession::Mode::Names : DrawSession::Mode::Photos);
    QCOMPARE(e.session.prepare().result, DrawSession::Preparation::Result::Armed);
    QCOMPARE(e.counts().text(), counting);
    DrawNotices notices;
    e.session.winnerCountText(QStringLiteral("Gold"), notices);
    QVERIFY(notices.isEmpty());
    // others holds the statement winnerCountText just ran.
    QCOMPARE(e.session.statements().others.text(), winners);

    e.folder.sql(QStringLiteral("update wz set prize='Gold'"));
    e.folder.sql(QStringLiteral("update photo set class='Gold'"));
    // Only the current mode's winners get their grade cleared; the other table keeps its Gold.
    e.session.reinitialise();
    // Re-initialisation gives back the winners of the mode alone.
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from wz where prize is null")), mode == 1 ? 1 : 0);
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from photo where class is null")), mode == 1 ? 0 : 1);
}

void DrawSessionTest::photoTicksShowDistinctCandidatesOnly_data()
{
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("won");
    QTest::addColumn<int>("photoCount");
    QTest::addColumn<int>("shown");
    // Slots shown = the smaller of candidates left and photoCount: 9-3 = 6 gives 4, 7-1 = 6 gives
    // 6, 5-3 = 2 gives 2, 3-2 = 1 gives 1.
    QTest::newRow("more candidates than slots") << 9 << 3 << 4 << 4;
    QTest::newRow("as many as slots") << 7 << 1 << 6 << 6;
    QTest::newRow("fewer candidates than slots") << 5 << 3 << 4 << 2;
    QTest::newRow("one slot") << 3 << 2 << 1 << 1;
}

void DrawSessionTest::photoTicksShowDistinctCandidatesOnly()
{
    QFETCH(int, photos);
    QFETCH(int, won);
    QFETCH(int, photoCount);
    QFETCH(int, shown);
    Engine e(0, photoCount);
    // Every picture decodes to a grey image of the slot size, so no picture files are needed on
    // disk.
    e.session.frames().setDecoder([](const QString &, QSize box, bool) {
        QImage picture(box, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        return picture;
    });
    const QList<int> ids = addPhotos(e.folder, photos);
    for (int index = 0; index < won; ++index)
        e.folder.sql(QStringLiteral("update photo set class='Earlier' where id=%1").arg(ids[index]));
    // The first won ids were marked as earlier winners; only the ids after them can be shown.
    const QSet<int> candidates(ids.begin() + won, ids.end());
    QSignalSpy rolled(&e.session, &DrawSession::rolled);
    e.session.advance();

    for (int round = 1; round <= 10; ++round) {
        const DrawSession::PhotoTick tick = rollUntilShown(e.session);
        QVERIFY(tick.notices.isEmpty());
        // One rolled signal per frame shown, however many tries it took.
        QCOMPARE(rolled.count(), round);
        QCOMPARE(int(tick.frame.photos.size()), shown);
        QSet<int> picked;
        for (int slot = 1; slot <= SlotCount; ++slot) {
            const std::optional<int> id = e.session.shownPhotos()[slot - 1];
            // Slots fill from the first; the rest of the SlotCount slots stay empty.
            QCOMPARE(id.has_value(), slot <= shown);
            if (!id)
                continue;
            // The session's slot contents match the frame's photos, slot for slot.
            QCOMPARE(*id, tick.frame.photos[slot - 1].id);
            QVERIFY2(candidates.contains(*id), qPrintable(QString::number(*id)));
            picked.insert(*id);
        }
        // A set the size of shown proves that no candidate was in two slots.
        QCOMPARE(int(picked.size()), shown);
    }

    // What the last tick showed is what Draw records.
    e.session.advance();
    QVERIFY(e.session.recordPhotoWinners(QStringLiteral("Gold")).isEmpty());
    // Exactly the shown count is recorded.
    QCOMPARE(count(e.folder, QStringLiteral("select count(*) from photo where class='Gold'")), shown);
    for (const std::optional<int> &id : e.session.shownPhotos())
        if (id)
            QCOMPARE(e.folder.scalar(QStringLiteral("select class from photo where id=%1").arg(*id)).toString(),
                     QStringLiteral("Gold"));
}

void DrawSessionTest::lowerPhotoCountDropsThePhotosPastIt_data()
{
    QTest::addColumn<bool>("rolling");
    QTest::addColumn<int>("kept");
    // During the roll the count cuts the slots down to 2; winners already recorded stay on all 4
    // slots.
    QTest::newRow("while rolling") << true << 2;
    QTest::newRow("winners on screen") << false << 4;
}

// During a draw the photos past a lower count are no longer part of it; winners on screen stay.
void DrawSessionTest::lowerPhotoCountDropsThePhotosPastIt()
{
    QFETCH(bool, rolling);
    QFETCH(int, kept);
    Engine e(0, 4);
    const QList<int> ids = addPhotos(e.folder, 4);
    e.session.advance();
    e.session.showPhotos(ids);
    if (!rolling) {
        e.session.advance();
        QVERIFY(e.session.recordPhotoWinners(QStringLiteral("Gold")).isEmpty());
    }
    e.session.setPhotoCount(2);
    QCOMPARE(e.session.photoCount(), 2);
    for (int slot = 1; slot <= SlotCount; ++slot)
        QCOMPARE(e.session.shownPhotos()[slot - 1].has_value(), slot <= kept);
    if (rolling) {
        e.session.advance();
        e.session.recordPhotoWinners(QStringLiteral("Gold"));
        QCOMPARE(count(e.folder, QStringLiteral("select count(*) from photo where class='Gold'")), 2);
        // The photo in slot 4, dropped by the lower count, stays a candidate.
        QVERIFY(e.folder.scalar(QStringLiteral("select class from photo where id=%1").arg(ids[3])).isNull());
    }
}

// A pick that fails while it runs tells the engine's message and the very statement it ran.
void DrawSessionTest::failedPickNamesTheStatementThatRan()
{
    Engine e(0, 2);
    addPhotos(e.folder, 3);
    e.folder.sql(QStringLiteral("drop table photo_pool"));
    // Reading pos fails: abs of the smallest 64-bit integer has no 64-bit result, so SQLite raises
    // an integer overflow error during the pick.
    e.folder.sql(QStringLiteral("create view photo_pool(pos, photo) as select abs(-9223372036854775807 - 1), 1"));
    e.session.advance();
    QVERIFY(e.session.drawOpen());
    const DrawSession::PhotoTick tick = e.session.rollPhotos(SlotSizes, true);
    QVERIFY(!tick.shown);
    // Two notices: the engine's message ending with Marker, then the statement it ran.
    QCOMPARE(tick.notices.size(), 2);
    QCOMPARE(int(tick.notices[0].box), int(DrawNotice::Box::Plain));
    QVERIFY2(tick.notices[0].text.endsWith(Marker), qPrintable(tick.notices[0].text));
    QVERIFY2(tick.notices[0].text.contains(QStringLiteral("overflow")), qPrintable(tick.notices[0].text));
    const QString statement = tick.notices[1].text;
    QVERIFY2(statement.contains(QStringLiteral(" from photo_pool")), qPrintable(statement));
    // A count of 2 shows in the pick statement.
    QVERIFY2(statement.contains(QStringLiteral("min(2, n)")), qPrintable(statement));
    // A failed pick fills no slot.
    for (const std::optional<int> &id : e.session.shownPhotos())
        QVERIFY(!id.has_value());
}

// Up to ten winners stand one to a line in the undo question; a bigger batch is one paragraph,
// which the box wraps, so the question never outgrows the screen.
void DrawSessionTest::undoQuestionListsTenAndWrapsMore()
{
    for (const int count : {1, 10, 11, 100}) {
        JournalEntry draw;
        draw.grade = QStringLiteral("First Prize");
        for (int id = 1; id <= count; ++id)
            draw.winners.append({id, QStringLiteral("Guest %1").arg(id), QString()});
        const QStringList lines = DrawSession::undoQuestion(draw).split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("Undo the last draw of \"First Prize\"? These winners become candidates again:"));
        // Up to 10 winners give the question plus one line each; 11 or 100 give the question plus
        // a single paragraph.
        QCOMPARE(lines.size(), count <= 10 ? 1 + count : 2);
        // Every name appears once, however the lines are split.
        QCOMPARE(lines.mid(1).join(QStringLiteral(", ")).count(QStringLiteral("Guest ")), count);
    }
}

// No widgets are needed, so a QCoreApplication is enough to run these tests.
QTEST_GUILESS_MAIN(DrawSessionTest)
#include "test_drawsession.moc"

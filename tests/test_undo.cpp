// Undo of the last draw from the draw window: its Options menu entry and Ctrl+Z, the question
// naming what is given back, the screen and the pool afterwards, and the roll it leaves alone.
#include "support/DrawData.h"
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"
#include "support/OwnConnection.h"
#include "support/PoolCheck.h"

#include "data/StatementOutcome.h"
#include "platform/DrawLabel.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

const QString Grades[] = {QStringLiteral("First Prize"), QStringLiteral("Second Prize")};

// Draws with the button for the grade at index: Start, one roll tick, Draw. Two lines or
// two photos a draw.
void drawWithTheButton(FormFixture &f, int grade)
{
    Find(f.form).bsSkinComboBox1()->setCurrentIndex(grade);
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), QStringLiteral("&Clear Screen"));
    // The roll timer's pending tick finds the draw closed and stops, as in the event loop.
    f.form->Timer1Timer();
    QVERIFY(!Find(f.form).Timer1()->isActive());
}

// The rows holding the grade, as "id:text" in id order.
QStringList winnersOf(FormFixture &f, int mode, const QString &grade)
{
    OwnConnection c(f.folder.file(QStringLiteral("db.MDB")));
    return c.column(mode == 1 ? QStringLiteral("select id || ':' || wz from wz where prize=%1 order by id").arg(Quoted(grade))
                              : QStringLiteral("select id || ':' || xm from photo where class=%1 order by id").arg(Quoted(grade)));
}

// The lines of the question before undoing the draw of a grade, as it must read while its
// winners hold it: the grade, then each winner's text (with its file in photo mode), in the
// order the screen had them, which the test leaves aside.
QStringList questionFor(FormFixture &f, int mode, const QString &grade)
{
    OwnConnection c(f.folder.file(QStringLiteral("db.MDB")));
    QStringList winners = c.column(mode == 1 ? QStringLiteral("select wz from wz where prize=%1").arg(Quoted(grade))
                                             : QStringLiteral("select xm || ' (' || filename || ')' from photo where class=%1")
                                                   .arg(Quoted(grade)));
    winners.sort();
    return QStringList{QStringLiteral("Undo the last draw of \"%1\"? These winners become candidates again:").arg(grade)} + winners;
}

// A question box's lines, its winners in the same order as questionFor's.
QStringList questionAsked(const MessageBoxes::Request &request)
{
    if (request.kind != MessageBoxes::Kind::Warning || request.buttons != MessageBoxes::Buttons::YesNoSafe)
        return {QStringLiteral("(not a Yes/No warning) ") + request.text};
    QStringList lines = request.text.split(QLatin1Char('\n'));
    const QString first = lines.takeFirst();
    lines.sort();
    return QStringList{first} + lines;
}

int journalSize(FormFixture &f)
{
    return f.folder.scalar(QStringLiteral("select count(*) from journal")).toInt();
}

void pressUndo(FormFixture &f)
{
    QTest::keyClick(f.form, Qt::Key_Z, Qt::ControlModifier);
}

}

class UndoTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuEntryFollowsInitialize();
    void ctrlZGivesTheDrawsBackOneByOne_data();
    void ctrlZGivesTheDrawsBackOneByOne();
    void noUndoWhileARollRuns_data();
    void noUndoWhileARollRuns();
};

void UndoTest::menuEntryFollowsInitialize()
{
    FormFixture f(DrawSettings(1));
    f.show();
    const QList<QAction *> entries = Find(f.form).OptionsMenu()->actions();
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries[1], Find(f.form).ActionInit());
    QCOMPARE(entries[2]->objectName(), QStringLiteral("ActionUndo"));
    QCOMPARE(entries[2]->text(), QStringLiteral("Undo last draw"));
    QCOMPARE(entries[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));

    // Nothing drawn yet: the entry says so and changes nothing.
    entries[2]->trigger();
    QCOMPARE(f.messages.requests().size(), 1);
    QCOMPARE(f.messages.requests()[0].kind, MessageBoxes::Kind::Information);
    QCOMPARE(f.messages.requests()[0].text, QStringLiteral("No name draw is left to undo."));
    QCOMPARE(journalSize(f), 0);
}

void UndoTest::ctrlZGivesTheDrawsBackOneByOne_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("names") << 1;
    QTest::newRow("photos") << 0;
}

void UndoTest::ctrlZGivesTheDrawsBackOneByOne()
{
    QFETCH(int, mode);
    FormFixture f(DrawSettings(mode, 2));
    if (mode == 1)
        addNames(f, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("O'Neil")});
    else
        addPhotos(f, 4);
    f.show();
    Find(f.form).RxSpinEdit1()->setValue(2);
    drawWithTheButton(f, 0);
    Find(f.form).bsSkinButton1()->click();
    drawWithTheButton(f, 1);
    QCOMPARE(winnersOf(f, mode, Grades[1]).size(), 2);
    const QStringList firstWinners = winnersOf(f, mode, Grades[0]);
    QCOMPARE(firstWinners.size(), 2);
    f.messages.clear();

    // The second draw is still on screen: undone, it leaves it, and the button starts anew.
    f.messages.scriptAnswers({MessageBoxes::Answer::Yes});
    const QStringList secondQuestion = questionFor(f, mode, Grades[1]);
    pressUndo(f);
    QCOMPARE(f.messages.requests().size(), 2);
    QCOMPARE(questionAsked(f.messages.requests()[0]), secondQuestion);
    QCOMPARE(f.messages.requests()[1].kind, MessageBoxes::Kind::Information);
    QCOMPARE(f.messages.requests()[1].text, QStringLiteral("Undone: the winners of \"Second Prize\" are candidates again."));
    QVERIFY(winnersOf(f, mode, Grades[1]).isEmpty());
    QCOMPARE(winnersOf(f, mode, Grades[0]), firstWinners);
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), QStringLiteral("&Start"));
    QCOMPARE(Find(f.form).LabelWZ()->caption(), QString());
    QVERIFY(shownIds(f.form).isEmpty());
    QCOMPARE(f.form->Caption(), QStringLiteral("Test Show"));

    // Declined: nothing changes, not even the journal.
    f.messages.clear();
    f.messages.scriptAnswers({MessageBoxes::Answer::No});
    const int entries = journalSize(f);
    pressUndo(f);
    QCOMPARE(f.messages.requests().size(), 1);
    QCOMPARE(questionAsked(f.messages.requests()[0]), questionFor(f, mode, Grades[0]));
    QCOMPARE(winnersOf(f, mode, Grades[0]), firstWinners);
    QCOMPARE(journalSize(f), entries);

    // Agreed, from the menu entry: back through the first draw, and then nothing is left.
    f.messages.clear();
    f.messages.scriptAnswers({MessageBoxes::Answer::Yes});
    Find(f.form).ActionUndo()->trigger();
    QCOMPARE(f.messages.requests().size(), 2);
    QVERIFY(winnersOf(f, mode, Grades[0]).isEmpty());
    f.messages.clear();
    pressUndo(f);
    QCOMPARE(f.messages.texts(),
             QStringList{mode == 1 ? QStringLiteral("No name draw is left to undo.") : QStringLiteral("No photo draw is left to undo.")});

    OwnConnection c(f.folder.file(QStringLiteral("db.MDB")));
    QCOMPARE(PoolMismatch(c), QString());
    QCOMPARE(c.column(QStringLiteral("select kind from journal order by seq")),
             (QStringList{QStringLiteral("draw"), QStringLiteral("draw"), QStringLiteral("undo"), QStringLiteral("undo")}));
}

void UndoTest::noUndoWhileARollRuns_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("roll started by the button") << true;
    QTest::newRow("roll started by Space") << false;
}

void UndoTest::noUndoWhileARollRuns()
{
    QFETCH(bool, byButton);
    FormFixture f(DrawSettings(1));
    addNames(f, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")});
    f.show();
    drawWithTheButton(f, 0);
    const QStringList winners = winnersOf(f, 1, Grades[0]);
    f.messages.clear();
    f.messages.scriptAnswers({MessageBoxes::Answer::Yes, MessageBoxes::Answer::Yes});
    if (byButton) {
        Find(f.form).bsSkinButton1()->click();
        Find(f.form).bsSkinButton1()->click();
    } else {
        QTest::keyClick(f.form, Qt::Key_Return);
        QTest::keyClick(f.form, Qt::Key_Space);
    }
    QVERIFY(Find(f.form).Timer1()->isActive());
    tick(f.form);
    const QString shown = Find(f.form).LabelWZ()->caption();

    pressUndo(f);
    Find(f.form).ActionUndo()->trigger();
    QCOMPARE(f.messages.texts(), QStringList());
    QVERIFY(Find(f.form).Timer1()->isActive());
    QCOMPARE(Find(f.form).LabelWZ()->caption(), shown);
    QCOMPARE(winnersOf(f, 1, Grades[0]), winners);
    QCOMPARE(journalSize(f), 1);
}

QTEST_MAIN(UndoTest)
#include "test_undo.moc"

// The name/number-mode draw: lines rolled from the saved queries and recorded line by line.
#include "support/DrawData.h"
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"

#include "common/TMyStringList.h"
#include "data/routines/StatementRoutines.h"
#include "platform/DrawLabel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QtTest>

namespace {

const QString NoNames = QStringLiteral("Did not find a list of persons not winning!");

// Builds distinct names numbered from 1, padded to at least two digits, e.g. 7 gives "Name 07" and
// 150 gives "Name 150".
QStringList numberedNames(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QStringLiteral("Name %1").arg(i, 2, 10, QLatin1Char('0')));
    return names;
}

// Counts every wz row, candidates and winners alike; the tests compare it to show that a draw
// grades rows rather than inserting them.
int rows(FormFixture &f)
{
    return f.folder.scalar(QStringLiteral("select count(*) from wz")).toInt();
}

// A row counts as a winner once its prize is set, whatever the grade.
int winners(FormFixture &f)
{
    return f.folder.scalar(QStringLiteral("select count(*) from wz where prize is not null")).toInt();
}

// The grade every row of the text holds, or "(none)" / "(mixed)".
QString gradeOf(FormFixture &f, const QString &text)
{
    // The text goes through Quoted, so names holding quotes still make a valid where clause.
    const QString where = QStringLiteral(" from wz where wz=") + Quoted(text);
    if (f.folder.scalar(QStringLiteral("select count(*)") + where).toInt() == 0)
        return QStringLiteral("(none)");
    // ifnull turns a missing prize into a value of its own, so one graded and one ungraded row
    // with the same text count as two distinct values and give "(mixed)".
    if (f.folder.scalar(QStringLiteral("select count(distinct ifnull(prize,'(null)'))") + where).toInt() != 1)
        return QStringLiteral("(mixed)");
    const QVariant grade = f.folder.scalar(QStringLiteral("select prize") + where);
    return grade.isNull() ? QStringLiteral("(null)") : grade.toString();
}

// Arms a draw and starts its roll with n lines a tick.
void startRoll(FormFixture &f, int n)
{
    // An active Timer1 after the click is taken as the sign that the roll began.
    Find(f.form).RxSpinEdit1()->setValue(n);
    Find(f.form).bsSkinButton1()->click();
    QVERIFY(Find(f.form).Timer1()->isActive());
}

}

// Every slot builds its own FormFixture from DrawSettings and fills it with the names it needs.
class NameDrawTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitTextCutsAtEveryDelimiter_data();
    void splitTextCutsAtEveryDelimiter();
    void rollShowsTheLinesOfTheChosenQuery_data();
    void rollShowsTheLinesOfTheChosenQuery();
    void drawRecordsEveryShownLine_data();
    void drawRecordsEveryShownLine();
    void drawnTextRecordsOnlyTheRowOnScreen();
    void drawnPresetBecomesAnEntryAndRollsNoMore();
    void shownTextsMissingFromTheEntries_data();
    void shownTextsMissingFromTheEntries();
    void drawBeforeTheFirstTickWritesNothing();
    void quotesRoundTrip();
    void failedRollShowsTheEngineMessageAndRecordsNothing();
    void failingStatementRecordsNoneOfTheLines();
    void winnersStayShownAfterDraw_data();
    void winnersStayShownAfterDraw();
};

void NameDrawTest::splitTextCutsAtEveryDelimiter_data()
{
    // Rows pin down that SplitText cuts at each delimiter and keeps empty pieces: two delimiters
    // alone give three empty lines, a trailing delimiter adds one empty line, yet an empty text
    // gives no lines at all.
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const QChar cr(u'\r');
    QTest::newRow("two lines") << cr << QStringLiteral("a\rb") << QStringList{"a", "b"};
    QTest::newRow("delimiter at the end") << cr << QStringLiteral("a\r") << QStringList{"a", ""};
    QTest::newRow("empty text") << cr << QString() << QStringList();
    QTest::newRow("two delimiters") << cr << QStringLiteral("\r\r") << QStringList{"", "", ""};
    QTest::newRow("delimiter first") << cr << QStringLiteral("\ra") << QStringList{"", "a"};
    QTest::newRow("no delimiter") << cr << QStringLiteral("abc") << QStringList{"abc"};
    // Pieces are never trimmed, and only the given delimiter cuts: a line feed stays inside a
    // piece, and with a comma delimiter a carriage return is ordinary text.
    QTest::newRow("no trimming") << cr << QStringLiteral(" a \r\tb ") << QStringList{" a ", "\tb "};
    QTest::newRow("line feed is text") << cr << QStringLiteral("a\nb\r\nc") << QStringList{"a\nb", "\nc"};
    QTest::newRow("other delimiter") << QChar(u',') << QStringLiteral("a,b\rc,") << QStringList{"a", "b\rc", ""};
}

void NameDrawTest::splitTextCutsAtEveryDelimiter()
{
    QFETCH(QChar, delimiter);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    TMyStringList list(delimiter);
    // A stale line is put in first to show that SplitText replaces the list's lines instead of
    // adding to them.
    list.lines() = QStringList{QStringLiteral("left over")};
    SplitText(list, text);
    QCOMPARE(list.lines(), expected);
}

void NameDrawTest::rollShowsTheLinesOfTheChosenQuery_data()
{
    // A count from 1 to 10 shows that many lines; 0, 11 and -1 all fall back to the query for ten;
    // asking for 3 of 2 names shows only the 2 there are.
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("lines");
    QTest::newRow("1") << 12 << 1 << 1;
    QTest::newRow("3") << 12 << 3 << 3;
    QTest::newRow("9") << 12 << 9 << 9;
    QTest::newRow("10") << 12 << 10 << 10;
    QTest::newRow("0 uses wz10") << 12 << 0 << 10;
    QTest::newRow("11 uses wz10") << 12 << 11 << 10;
    QTest::newRow("-1 uses wz10") << 12 << -1 << 10;
    QTest::newRow("3 of two candidates") << 2 << 3 << 2;
}

void NameDrawTest::rollShowsTheLinesOfTheChosenQuery()
{
    QFETCH(int, entries);
    QFETCH(int, n);
    QFETCH(int, lines);
    // The settings give font colour 32768; the label is then set to another font, size and colour,
    // so the checks after RollNames show a roll resets them to DejaVu Sans, 20 and the configured
    // colour.
    FormFixture f(DrawSettings(1, 1, QStringLiteral("FontColor=32768\n")));
    const QStringList names = numberedNames(entries);
    addNames(f, names);
    f.show();
    Find(f.form).LabelWZ()->setFontName(QStringLiteral("Serif"));
    Find(f.form).LabelWZ()->setFontSize(99);
    Find(f.form).LabelWZ()->setFontColor(255);

    f.form->RollNames(n);
    const QStringList shown = shownLines(f.form);
    QCOMPARE(shown.size(), lines);
    // A set of the lines with the same size proves no name is shown twice.
    QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), lines);
    for (const QString &line : shown)
        QVERIFY2(names.contains(line), qPrintable(line));
    QCOMPARE(Find(f.form).LabelWZ()->fontName(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(Find(f.form).LabelWZ()->fontSize(), 20);
    QCOMPARE(Find(f.form).LabelWZ()->fontColor(), 32768);
    QVERIFY(f.messages.texts().isEmpty());
}

void NameDrawTest::drawRecordsEveryShownLine_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("n");
    QTest::newRow("three of five") << 5 << 3;
    // Asking for more names than exist shows and records all of them, e.g. three of two shows
    // both.
    QTest::newRow("three of two") << 2 << 3;
    QTest::newRow("ten of twelve") << 12 << 10;
    // Above ten a batch is picked apart from the saved queries; it shows and records what remains.
    QTest::newRow("11 of 12") << 12 << 11;
    QTest::newRow("100 of 150") << 150 << 100;
    QTest::newRow("100 of 37: all 37") << 37 << 100;
    QTest::newRow("55 of 55") << 55 << 55;
}

void NameDrawTest::drawRecordsEveryShownLine()
{
    QFETCH(int, entries);
    QFETCH(int, n);
    FormFixture f(DrawSettings(1));
    const QStringList names = numberedNames(entries);
    addNames(f, names);
    f.show();
    // Index 2 of the grade box is the choice the draw must record as "Third Prize".
    Find(f.form).bsSkinComboBox1()->setCurrentIndex(2);
    startRoll(f, n);
    // After two ticks the screen holds min(n, entries) distinct lines, e.g. 2 for three of two.
    tick(f.form);
    tick(f.form);
    const QStringList shown = shownLines(f.form);
    QCOMPARE(shown.size(), qMin(n, entries));
    QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), shown.size());

    // The draw leaves the screen unchanged, gives each shown name the chosen grade and every other
    // name none, and adds no rows.
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(shownLines(f.form), shown);
    for (const QString &name : names)
        QCOMPARE(gradeOf(f, name), shown.contains(name) ? QStringLiteral("Third Prize") : QStringLiteral("(null)"));
    QCOMPARE(rows(f), entries);
    QVERIFY(f.messages.texts().isEmpty());
}

void NameDrawTest::drawnTextRecordsOnlyTheRowOnScreen()
{
    FormFixture f(DrawSettings(1));
    // Two rows share the text Ann and Bob already holds a grade, so the one-line roll below can
    // only show an Ann.
    addNames(f, {QStringLiteral("Ann"), QStringLiteral("Ann")});
    f.folder.sql(QStringLiteral("insert into wz(wz,prize) values('Bob','Second Prize')"));
    f.show();
    startRoll(f, 1);
    tick(f.form);
    QCOMPARE(Find(f.form).LabelWZ()->caption(), QStringLiteral("Ann"));
    QCOMPARE(f.form->session().shownEntries().size(), 1);
    // The shown entry carries the id of the exact row behind the text on screen.
    const std::optional<int> onScreen = f.form->session().shownEntries().first().id;
    QVERIFY(onScreen.has_value());

    Find(f.form).bsSkinButton1()->click();
    // group_concat over all First Prize rows equals that one id, so only the row on screen was
    // graded, not every row with the text Ann.
    QCOMPARE(f.folder.scalar(QStringLiteral("select group_concat(id) from wz where prize='First Prize'")).toString(),
             QString::number(*onScreen));
    QCOMPARE(gradeOf(f, QStringLiteral("Bob")), QStringLiteral("Second Prize"));
    QCOMPARE(rows(f), 3);
    QVERIFY(f.messages.texts().isEmpty());

    // The other one is still a candidate and wins on its own draw.
    Find(f.form).bsSkinButton1()->click();
    // The second roll again shows Ann, now the row still ungraded, and drawing it leaves both Ann
    // rows with First Prize.
    startRoll(f, 1);
    tick(f.form);
    QCOMPARE(Find(f.form).LabelWZ()->caption(), QStringLiteral("Ann"));
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from wz where wz='Ann' and prize='First Prize'")).toInt(), 2);
}

void NameDrawTest::drawnPresetBecomesAnEntryAndRollsNoMore()
{
    FormFixture f(DrawSettings(1));
    addNames(f, {QStringLiteral("Ann"), QStringLiteral("Cy")});
    // Zed exists only as a preset, held in zb1, not as a wz row.
    addPresets(f, {QStringLiteral("Zed")});
    f.show();
    startRoll(f, 1);
    // Ticks until Zed is shown, for at most 300 ticks.
    for (int round = 0; round < 300 && Find(f.form).LabelWZ()->caption() != QLatin1String("Zed"); ++round)
        tick(f.form);
    QCOMPARE(Find(f.form).LabelWZ()->caption(), QStringLiteral("Zed"));

    Find(f.form).bsSkinButton1()->click();
    // Drawing a preset inserts it into wz once with the grade, while its zb1 row remains and it is
    // the only winner.
    QCOMPARE(gradeOf(f, QStringLiteral("Zed")), QStringLiteral("First Prize"));
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from wz where wz='Zed'")).toInt(), 1);
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from zb1")).toInt(), 1);
    QCOMPARE(winners(f), 1);

    Find(f.form).bsSkinButton1()->click();
    startRoll(f, 3);
    // For 100 ticks a roll of three shows only Ann and Cy: the drawn preset never rolls again, and
    // the roll shows fewer lines than asked.
    for (int round = 0; round < 100; ++round) {
        tick(f.form);
        QStringList shown = shownLines(f.form);
        shown.sort();
        QCOMPARE(shown, QStringList({QStringLiteral("Ann"), QStringLiteral("Cy")}));
    }
}

void NameDrawTest::shownTextsMissingFromTheEntries_data()
{
    // Presets of only whitespace are shown but never inserted as entries; other text, padded or
    // quoted, is inserted as it is.
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("inserted");
    QTest::newRow("spaces") << QStringLiteral("   ") << false;
    QTest::newRow("tab and spaces") << QStringLiteral("\t  ") << false;
    QTest::newRow("padded text is kept untrimmed") << QStringLiteral(" Zed ") << true;
    QTest::newRow("quote") << QStringLiteral("O'Hara") << true;
}

void NameDrawTest::shownTextsMissingFromTheEntries()
{
    QFETCH(QString, preset);
    QFETCH(bool, inserted);
    FormFixture f(DrawSettings(1));
    addNames(f, {QStringLiteral("Ann")});
    addPresets(f, {preset});
    f.show();
    startRoll(f, 2);
    tick(f.form);
    QStringList shown = shownLines(f.form);
    shown.sort();
    // The roll of two shows the preset beside Ann, whatever its content.
    QStringList expected{preset, QStringLiteral("Ann")};
    expected.sort();
    QCOMPARE(shown, expected);

    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(gradeOf(f, QStringLiteral("Ann")), QStringLiteral("First Prize"));
    // A whitespace preset ends with no wz row at all, so the row count stays at the one name.
    QCOMPARE(gradeOf(f, preset), inserted ? QStringLiteral("First Prize") : QStringLiteral("(none)"));
    QCOMPARE(rows(f), inserted ? 2 : 1);
    QVERIFY(f.messages.texts().isEmpty());
}

void NameDrawTest::drawBeforeTheFirstTickWritesNothing()
{
    FormFixture f(DrawSettings(1));
    addNames(f, {QStringLiteral("Ann"), QStringLiteral("Bob")});
    f.show();
    startRoll(f, 2);
    // Clicking before any tick already switches the button to clearing the screen, yet no prize is
    // written and no row is added.
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), QStringLiteral("&Clear Screen"));
    QCOMPARE(winners(f), 0);
    QCOMPARE(rows(f), 2);
    QVERIFY(f.messages.texts().isEmpty());
}

void NameDrawTest::quotesRoundTrip()
{
    const QString entry = QStringLiteral("D'Arcy 'Dee'");
    const QString grade = QStringLiteral("Bob's Prize");
    FormFixture f(DrawSettings(1));
    addNames(f, {entry, QStringLiteral("D")});
    // D gets an earlier grade and is not shown, so the roll of three shows the quoted entry alone.
    f.folder.sql(QStringLiteral("update wz set prize='Earlier' where wz='D'"));
    // Emptying jxmc and adding one name makes the grade with an apostrophe the one the draw must
    // record.
    f.folder.sql(QStringLiteral("delete from jxmc"));
    f.folder.sql(QStringLiteral("insert into jxmc(name) values(%1)").arg(Quoted(grade)));
    f.show();
    startRoll(f, 3);
    tick(f.form);
    QCOMPARE(Find(f.form).LabelWZ()->caption(), entry);

    Find(f.form).bsSkinButton1()->click();
    // The quoted entry and the quoted grade are stored unchanged, and D keeps its earlier grade.
    QCOMPARE(gradeOf(f, entry), grade);
    QCOMPARE(gradeOf(f, QStringLiteral("D")), QStringLiteral("Earlier"));
    QCOMPARE(rows(f), 2);
    QVERIFY(f.messages.texts().isEmpty());
}

void NameDrawTest::failedRollShowsTheEngineMessageAndRecordsNothing()
{
    FormFixture f(DrawSettings(1));
    addNames(f, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")});
    f.show();
    // Dropping the view the three-line roll reads makes each of its ticks fail.
    f.folder.sql(QStringLiteral("drop view wz3"));
    startRoll(f, 3);
    tick(f.form);
    // The engine's error text replaces the lines on the label rather than opening a message box,
    // and the timer keeps running through the failed ticks.
    const QString failure = Find(f.form).LabelWZ()->caption();
    QVERIFY2(failure.contains(QStringLiteral("no such table: wz3")), qPrintable(failure));
    tick(f.form);
    QCOMPARE(Find(f.form).LabelWZ()->caption(), failure);
    QVERIFY(Find(f.form).Timer1()->isActive());
    QVERIFY(f.messages.texts().isEmpty());

    // Drawing after only failed ticks grades nothing and leaves the error text on screen.
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(winners(f), 0);
    QCOMPARE(rows(f), 3);
    QCOMPARE(Find(f.form).LabelWZ()->caption(), failure);
    QVERIFY(f.messages.texts().isEmpty());

    // A tick that works again within the same roll makes its lines winners.
    Find(f.form).bsSkinButton1()->click();
    // A new roll of three fails again; switching the spin box to 2 mid-roll lets the next tick
    // read a working query and show two lines, which the draw then grades.
    startRoll(f, 3);
    tick(f.form);
    QCOMPARE(Find(f.form).LabelWZ()->caption(), failure);
    Find(f.form).RxSpinEdit1()->setValue(2);
    tick(f.form);
    const QStringList shown = shownLines(f.form);
    QCOMPARE(shown.size(), 2);
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(winners(f), 2);
    for (const QString &line : shown)
        QCOMPARE(gradeOf(f, line), QStringLiteral("First Prize"));
    QCOMPARE(rows(f), 3);
}

void NameDrawTest::failingStatementRecordsNoneOfTheLines()
{
    FormFixture f(DrawSettings(1));
    addNames(f, {QStringLiteral("Ann"), QStringLiteral("Cy")});
    // The engine reads a statement only up to a NUL character, so counting this preset text
    // fails on an unclosed quote.
    const QString broken = QStringLiteral("B") + QChar(0) + QStringLiteral("b");
    // The preset is inserted with SQL char(0), so the stored text holds a real NUL between B and
    // b.
    f.folder.sql(QStringLiteral("insert into zb1(wz,prize) values('B' || char(0) || 'b','First Prize')"));
    f.show();
    startRoll(f, 3);
    tick(f.form);
    QStringList shown = shownLines(f.form);
    shown.sort();
    QCOMPARE(shown, QStringList({QStringLiteral("Ann"), broken, QStringLiteral("Cy")}));

    // One failing statement keeps the whole draw from grading any line, Ann and Cy included, and
    // adds no row.
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(winners(f), 0);
    QCOMPARE(rows(f), 2);
    // Three boxes follow in order: a plain one ending in a CR LF and a fixed suffix, a plain one
    // with the failing count statement, and a non-empty error.
    const QList<MessageBoxes::Request> boxes = f.messages.requests();
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(boxes[0].kind, MessageBoxes::Kind::Plain);
    QVERIFY2(boxes[0].text.endsWith(QStringLiteral("\r\n错误")), qPrintable(boxes[0].text));
    QCOMPARE(boxes[1].kind, MessageBoxes::Kind::Plain);
    QCOMPARE(boxes[1].text, QStringLiteral("select count(*) from wz where wz=") + Quoted(broken));
    QCOMPARE(boxes[2].kind, MessageBoxes::Kind::Error);
    QVERIFY(!boxes[2].text.isEmpty());
    // Even after the failure the button moves on to clearing the screen.
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), QStringLiteral("&Clear Screen"));
}

void NameDrawTest::winnersStayShownAfterDraw_data()
{
    // Four ways to press the draw key: a click, Space on the window, and Space or Return on the
    // button itself.
    QTest::addColumn<QString>("way");
    QTest::newRow("button") << QStringLiteral("button");
    QTest::newRow("space on the window") << QStringLiteral("window keys");
    QTest::newRow("space on the button") << QStringLiteral("space on the button");
    QTest::newRow("enter on the button") << QStringLiteral("enter on the button");
}

void NameDrawTest::winnersStayShownAfterDraw()
{
    QFETCH(QString, way);
    FormFixture f(DrawSettings(1));
    addNames(f, numberedNames(8));
    f.show();
    Find(f.form).RxSpinEdit1()->setValue(3);
    const auto press = [&] {
        if (way == QLatin1String("button"))
            Find(f.form).bsSkinButton1()->click();
        else if (way == QLatin1String("window keys"))
            QTest::keyClick(f.form, Qt::Key_Space);
        else if (way == QLatin1String("space on the button"))
            QTest::keyClick(Find(f.form).bsSkinButton1(), Qt::Key_Space);
        else
            QTest::keyClick(Find(f.form).bsSkinButton1(), Qt::Key_Return);
    };
    // Space on the window is preceded by Return, as in the music tests.
    if (way == QLatin1String("window keys"))
        QTest::keyClick(f.form, Qt::Key_Return);
    press();
    tick(f.form);
    const QStringList shown = shownLines(f.form);
    QCOMPARE(shown.size(), 3);

    // The second press draws the three lines, whichever way it is made.
    press();
    // The stopping tick and the repaints that follow change nothing.
    QTest::qWait(100);
    QVERIFY(!Find(f.form).Timer1()->isActive());
    QCOMPARE(shownLines(f.form), shown);
    QVERIFY(Find(f.form).LabelWZ()->isVisible());
    // The label's own text is the shown lines joined by line feeds, so the winners stay on screen
    // as they were rolled.
    QCOMPARE(Find(f.form).LabelWZ()->text().split(QLatin1Char('\n')), shown);
    for (const QString &line : shown)
        QCOMPARE(gradeOf(f, line), QStringLiteral("First Prize"));
    QCOMPARE(winners(f), 3);
}

QTEST_MAIN(NameDrawTest)
#include "test_namedraw.moc"

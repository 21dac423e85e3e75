// Grades and entries with quotes or Chinese letters go through every statement of the draws,
// the winner counts and the re-initialisation, and come back as they were entered.
#include "support/DrawData.h"
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"

#include "platform/DrawLabel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// The test's own spelling of a text literal, independent of the program's.
QString literal(const QString &text)
{
    // Wraps the text in single quotes and doubles each quote inside it, so O'Neil becomes
    // 'O''Neil' and it''s becomes 'it''''s'; the copy is needed because QString::replace changes
    // the string it is called on.
    return QLatin1Char('\'') + QString(text).replace(QStringLiteral("'"), QStringLiteral("''")) + QLatin1Char('\'');
}

void addGrade(FormFixture &f, const QString &grade)
{
    // The grade row in jxmc is what puts the grade into the form's grade combo box; the photo test
    // expects it as the fourth item, after the grades the fixture already holds.
    f.folder.sql(QStringLiteral("insert into jxmc(name) values(%1)").arg(literal(grade)));
}

void chooseGrade(FormFixture &f, const QString &grade)
{
    // findText gives -1 when the grade is missing; QVERIFY then fails and returns only from this
    // helper, so the calling test keeps running after the failure is recorded.
    const int index = Find(f.form).bsSkinComboBox1()->findText(grade);
    QVERIFY(index >= 0);
    Find(f.form).bsSkinComboBox1()->setCurrentIndex(index);
}

void drawOnce(FormFixture &f)
{
    // The first click starts the roll, which the active Timer1 confirms; after the pictures are
    // loaded, one manual Timer1Timer tick puts a result on screen before the second click stops
    // the roll.
    Find(f.form).bsSkinButton1()->click();
    QVERIFY(Find(f.form).Timer1()->isActive());
    waitForPictures(f.form);
    f.form->Timer1Timer();
    Find(f.form).bsSkinButton1()->click();
    // The button offers "&Clear Screen" only once the roll has stopped, so this checks that the
    // second click ended the draw.
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), QStringLiteral("&Clear Screen"));
}

}

class QuotingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void photoDrawRecordsTheGrade_data();
    void photoDrawRecordsTheGrade();
    void nameDrawRecordsEntriesAndPresets_data();
    void nameDrawRecordsEntriesAndPresets();

private:
    void texts();
};

void QuotingTest::texts()
{
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("preset");
    // A single quote in each of the three texts.
    QTest::newRow("one quote") << QStringLiteral("O'Neil") << QStringLiteral("D'Arcy") << QStringLiteral("O'Brien");
    // The entry it''s already holds a doubled quote and must come back with both quotes, not
    // folded into one.
    QTest::newRow("two quotes") << QStringLiteral("Ann's 'Best'") << QStringLiteral("it''s") << QStringLiteral("'Joe'");
    // Chinese letters, and a preset that mixes them with a quote.
    QTest::newRow("chinese") << QStringLiteral("一等奖") << QStringLiteral("张三") << QStringLiteral("李四's");
}

void QuotingTest::photoDrawRecordsTheGrade_data()
{
    texts();
}

void QuotingTest::photoDrawRecordsTheGrade()
{
    QFETCH(QString, grade);
    QFETCH(QString, entry);
    // Mode 0 is the photo draw.
    FormFixture f(DrawSettings(0));
    addGrade(f, grade);
    const QString file = f.folder.file(QStringLiteral("photo.png"));
    // An 8 x 8 green picture saved to disk gives the photo draw a file it can load.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(file));
    f.folder.sql(QStringLiteral("insert into photo(xm,filename) values(%1,%2)").arg(literal(entry), literal(file)));
    f.show();
    QCOMPARE(Find(f.form).bsSkinComboBox1()->itemText(3), grade);
    chooseGrade(f, grade);

    drawOnce(f);
    // The caption shows the name of the drawn photo.
    QCOMPARE(f.form->Caption(), entry);
    QCOMPARE(f.folder.scalar(QStringLiteral("select class from photo")).toString(), grade);
    // The winner count text is the grade followed directly by the sentence, with no separator
    // between them.
    QCOMPARE(f.form->WinnerCountText(), grade + QStringLiteral("There are 1 winners"));
    QVERIFY(f.messages.texts().isEmpty());
}

void QuotingTest::nameDrawRecordsEntriesAndPresets_data()
{
    texts();
}

void QuotingTest::nameDrawRecordsEntriesAndPresets()
{
    QFETCH(QString, grade);
    QFETCH(QString, entry);
    QFETCH(QString, preset);
    // Mode 1 is the name draw.
    FormFixture f(DrawSettings(1));
    addGrade(f, grade);
    f.folder.sql(QStringLiteral("insert into wz(wz) values(%1)").arg(literal(entry)));
    f.folder.sql(QStringLiteral("insert into zb1(wz,prize) values(%1,%2)").arg(literal(preset), literal(grade)));
    f.show();
    chooseGrade(f, grade);
    // Two winners per draw, so one draw brings up both the entry and the preset.
    Find(f.form).RxSpinEdit1()->setValue(2);

    // Both texts roll: the entry is found and updated, the preset is new and inserted.
    drawOnce(f);
    // The label lists the winners one per line, split on '\r'; both lists are sorted because the
    // order of the two winners is not checked.
    QStringList shown = Find(f.form).LabelWZ()->caption().split(QLatin1Char('\r'));
    shown.sort();
    QStringList expected{entry, preset};
    expected.sort();
    QCOMPARE(shown, expected);
    QCOMPARE(f.folder.scalar(QStringLiteral("select prize from wz where wz=%1").arg(literal(entry))).toString(), grade);
    QCOMPARE(f.folder.scalar(QStringLiteral("select prize from wz where wz=%1").arg(literal(preset))).toString(), grade);
    // Only two rows: the entry was updated in place and the preset was added as a second row.
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from wz")).toInt(), 2);
    QCOMPARE(f.form->WinnerCountText(), grade + QStringLiteral("There are 2 winners"));
    QVERIFY(f.messages.texts().isEmpty());

    // Re-initialising frees the entry and removes the preset that the draw had added.
    f.messages.scriptAnswers({MessageBoxes::Answer::Yes});
    Find(f.form).ActionInit()->trigger();
    // The confirmation question comes first, then the "Initialized!" notice, which only appears
    // when the work succeeds.
    QCOMPARE(f.messages.texts(), QStringList({QStringLiteral("Lukcy draw will be completely re-start,Continue?"),
                                             QStringLiteral("Initialized!")}));
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from wz")).toInt(), 1);
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from wz where wz=%1 and prize is null").arg(literal(entry)))
                 .toInt(),
             1);
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from zb1")).toInt(), 1);
}

QTEST_MAIN(QuotingTest)
#include "test_quoting.moc"

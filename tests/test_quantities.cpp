// Prize quantities per grade: what the draw window shows of a grade with a quantity, the
// question before it gives more prizes than the grade has, the grade page's editor of the
// quantity, and drawn / quantity in the prints and exports.
#include "data/TDataModule2.h"
#include "demo.h"
#include "entries/GradePage.h"
#include "entries/RecordNavigator.h"
#include "platform/DrawLabel.h"
#include "support/DialogRecorder.h"
#include "support/DrawData.h"
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"
#include "support/ModalWindow.h"
#include "support/OpenRecorder.h"
#include "support/OptionsDialogFixture.h"
#include "support/PdfPages.h"
#include "support/MessageRecorder.h"
#include "support/WorkbookReader.h"
#include "winners/DrawnOfQuantity.h"
#include "winners/TForm2.h"
#include "winners/TFormMDWZ.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QtTest>

using Answer = MessageBoxes::Answer;

namespace {

// Grades One, Three and Thirty with those quantities, and Open without one, in this order.
const QString Grades = QStringLiteral(
    "delete from jxmc;insert into jxmc(name,quantity) values('One',1);insert into jxmc(name,quantity) values('Three',3);"
    "insert into jxmc(name,quantity) values('Thirty',30);insert into jxmc(name) values('Open')");

// Exact text of the question expected before a grade's quantity is exceeded; for example
// question(30, "Thirty") gives "All 30 prizes of Thirty are drawn. Draw more anyway?".
QString question(int quantity, const QString &grade)
{
    return QStringLiteral("All %1 prizes of %2 are drawn. Draw more anyway?").arg(quantity).arg(grade);
}

// Gives count distinct names padded to two digits, "Name 01" to "Name 45", so drawn names can be
// counted by how many differ.
QStringList numberedNames(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QStringLiteral("Name %1").arg(i, 2, 10, QLatin1Char('0')));
    return names;
}

// Winners of a grade as the mode records them: names in wz, photos in photo.
void addWinners(FormFixture &f, int mode, const QString &grade, int count)
{
    // Mode 1 records winners in wz with the grade as prize; any other mode records them in photo
    // with the grade as class and a fixed file name. Winners are named "<grade> winner <i>", with
    // i counting from 0.
    for (int i = 0; i < count; ++i)
        f.folder.sql(mode == 1 ? QStringLiteral("insert into wz(wz,prize) values('%1 winner %2','%1')").arg(grade).arg(i)
                               : QStringLiteral("insert into photo(xm,filename,class) values('%1 winner %2','/p.jpg','%1')")
                                     .arg(grade)
                                     .arg(i));
}

// Counts rows in wz only, so it reflects winners of mode 1 alone.
int winnersOf(FormFixture &f, const QString &grade)
{
    return f.folder.scalar(QStringLiteral("select count(*) from wz where prize='%1'").arg(grade)).toInt();
}

QStringList listed(const QComboBox *grades)
{
    QStringList texts;
    for (int i = 0; i < grades->count(); ++i)
        texts.append(grades->itemText(i));
    return texts;
}

// An item counts as greyed when it has any ForegroundRole value at all; its colour is not checked.
QList<bool> greyed(const QComboBox *grades)
{
    QList<bool> marks;
    for (int i = 0; i < grades->count(); ++i)
        marks.append(grades->itemData(i, Qt::ForegroundRole).isValid());
    return marks;
}

// Picks the grade from the open list as the operator does, with the pointer.
void chooseGrade(FormFixture &f, const QString &grade)
{
    // The grade is chosen by clicking the open list instead of calling setCurrentIndex, so the box
    // reacts as it does to the operator's choice.
    QComboBox *grades = Find(f.form).bsSkinComboBox1();
    const int index = grades->findText(grade);
    // A failed QVERIFY here leaves this helper only; the failure is still recorded against the
    // calling test.
    QVERIFY(index >= 0);
    grades->showPopup();
    QAbstractItemView *list = grades->view();
    const QRect item = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    // The popup closes after the click is handled, so QTRY_VERIFY polls until the list is hidden
    // before the selection is checked.
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(grades->currentText(), grade);
}

// The grade box's hint, as the pointer entering it makes it.
QString gradeHint(FormFixture &f)
{
    // The Enter event goes straight to the box without moving the mouse, so the tip read back is
    // the one the box sets when the pointer enters.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(Find(f.form).bsSkinComboBox1(), &enter);
    return Find(f.form).bsSkinComboBox1()->toolTip();
}

QLabel *tallyLabel(FormFixture &f)
{
    // The label is found by object name. A missing label stops the run, since every tally check
    // would otherwise use a null pointer.
    auto *label = f.form->findChild<QLabel *>(QStringLiteral("GradeTallyLabel"));
    if (!label)
        qFatal("the draw window has no GradeTallyLabel");
    return label;
}

// One whole draw with the button, at an operator's pace: Start, a tick, Draw, the tick that
// ends the roll, Clear Screen. Gives the lines drawn.
QStringList drawOnce(FormFixture &f)
{
    // One button serves as Start, Draw and Clear Screen, clicked three times in turn.
    QPushButton *button = Find(f.form).bsSkinButton1();
    button->click();
    tick(f.form);
    // The lines are read after one tick while the roll runs; callers count these as the names
    // drawn.
    const QStringList shown = shownLines(f.form);
    button->click();
    // The timer slot is called directly instead of waiting for the timer, so the roll ends at a
    // known point, before Clear Screen.
    f.form->Timer1Timer();
    button->click();
    return shown;
}

// The rows of a statement, fields joined by "|", leaving out the column of that name.
QStringList rowsOf(const QString &statement, const QString &leftOut = QString())
{
    // Runs on the program's own connection; a statement that fails stops the run, because an empty
    // result would make row comparisons pass wrongly.
    QSqlQuery query(TDataModule2::programConnection());
    if (!query.exec(statement))
        qFatal("%s", qPrintable(statement));
    QStringList rows;
    while (query.next()) {
        QStringList fields;
        // Columns named leftOut are skipped, so a statement with an added column can be compared
        // row by row with the statement it was made from.
        for (int column = 0; column < query.record().count(); ++column)
            if (query.record().fieldName(column) != leftOut)
                fields.append(query.value(column).toString());
        rows.append(fields.join(QLatin1Char('|')));
    }
    return rows;
}

}

class QuantitiesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void thirtyDrawnInBatchesThenTheThirtyFirstAsks_data();
    void thirtyDrawnInBatchesThenTheThirtyFirstAsks();
    void gradeBoxShowsWhereEachGradeStands_data();
    void gradeBoxShowsWhereEachGradeStands();
    void drawPastTheQuantityAsksBeforeRecording_data();
    void drawPastTheQuantityAsksBeforeRecording();
    void quantityChangedInOptionsThenCancelledCountsAtStart();
    void undoAndAbsentFreeThePlaceOnScreen();
    void gradePageRefusesWhatIsNoQuantity_data();
    void gradePageRefusesWhatIsNoQuantity();
    void exportShowsDrawnOfQuantity_data();
    void exportShowsDrawnOfQuantity();
    void printShowsDrawnOfQuantityInTheListOrder_data();
    void printShowsDrawnOfQuantityInTheListOrder();
};

void QuantitiesTest::thirtyDrawnInBatchesThenTheThirtyFirstAsks_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("Yes draws") << Answer::Yes;
    QTest::newRow("No does not") << Answer::No;
}

// 45 names give more candidates than the grade's 30 places, so the grade fills while names are
// still left to draw.
void QuantitiesTest::thirtyDrawnInBatchesThenTheThirtyFirstAsks()
{
    QFETCH(Answer, answer);
    FormFixture f(DrawSettings(1));
    f.folder.sql(Grades);
    addNames(f, numberedNames(45));
    f.show();
    chooseGrade(f, QStringLiteral("Thirty"));
    // A batch can hold all that is left.
    QCOMPARE(int(Find(f.form).RxSpinEdit1()->value()), 30);

    QSet<QString> drawn;
    int recorded = 0;
    // Batches of 20 and 10 fill the grade exactly (30 left, then 10), so neither batch may raise
    // the question.
    for (const int batch : {20, 10}) {
        f.messages.clear();
        Find(f.form).RxSpinEdit1()->setValue(batch);
        const QStringList shown = drawOnce(f);
        QCOMPARE(shown.size(), batch);
        // The shown names are gathered in a set; a total of 30 afterwards shows that no name was
        // drawn twice across batches.
        drawn.unite(QSet<QString>(shown.begin(), shown.end()));
        QVERIFY(!Find(f.form).Timer1()->isActive());
        QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
        recorded += batch;
        QCOMPARE(winnersOf(f, QStringLiteral("Thirty")), recorded);
    }
    QCOMPARE(drawn.size(), 30);
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(distinct wz) from wz where prize='Thirty'")).toInt(), 30);
    QCOMPARE(tallyLabel(f)->text(), QStringLiteral("30 / 30 drawn, 0 left"));

    // With the grade full, pressing Start alone raises the question, so the answer is scripted
    // before the click.
    f.messages.scriptAnswers({answer});
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(f.messages.texts(), QStringList{question(30, QStringLiteral("Thirty"))});
    QCOMPARE(f.messages.requests()[0].buttons, MessageBoxes::Buttons::YesNoSafe);
    // On No, nothing starts: the timer stays off, the screen stays empty, the button still reads
    // Start, and the count stays 30.
    if (answer == Answer::No) {
        QVERIFY(!Find(f.form).Timer1()->isActive());
        QVERIFY(shownLines(f.form).join(QString()).isEmpty());
        QCOMPARE(Find(f.form).bsSkinButton1()->text(), QStringLiteral("&Start"));
        QCOMPARE(winnersOf(f, QStringLiteral("Thirty")), 30);
        return;
    }
    // Agreed at the start, the draw of that roll asks no more.
    tick(f.form);
    // The roll is still 10 from the last batch, so this Draw takes the count from 30 to 40. The
    // tally reads "40 / 30 drawn, 0 left", with the places left kept at zero, and the message
    // count stays at one.
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(f.messages.texts().size(), 1);
    QCOMPARE(winnersOf(f, QStringLiteral("Thirty")), 40);
    QCOMPARE(tallyLabel(f)->text(), QStringLiteral("40 / 30 drawn, 0 left"));
}

// After choosing Thirty (5 of 30 drawn) the roll number differs by mode: 25, which is all that is
// left, for names, and 6 for photos.
void QuantitiesTest::gradeBoxShowsWhereEachGradeStands_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rollOfThirty");
    QTest::newRow("names") << 1 << 25;
    QTest::newRow("photos") << 0 << 6;
}

void QuantitiesTest::gradeBoxShowsWhereEachGradeStands()
{
    QFETCH(int, mode);
    QFETCH(int, rollOfThirty);
    FormFixture f(DrawSettings(mode, 4));
    f.folder.sql(Grades);
    // Winners are added before the window opens, so the box's first fill already sees One full (1
    // of 1), Three with 1 of 3, Thirty with 5 of 30, and Open without a quantity.
    addWinners(f, mode, QStringLiteral("One"), 1);
    addWinners(f, mode, QStringLiteral("Three"), 1);
    addWinners(f, mode, QStringLiteral("Thirty"), 5);
    addWinners(f, mode, QStringLiteral("Open"), 2);
    f.show();
    QComboBox *grades = Find(f.form).bsSkinComboBox1();

    // One is full: it goes last, greyed, and the first grade with prizes left is selected.
    QCOMPARE(listed(grades), (QStringList{QStringLiteral("Three"), QStringLiteral("Thirty"), QStringLiteral("Open"),
                                          QStringLiteral("One")}));
    // Only the full grade, One, is greyed and moved last; the others keep their order.
    QCOMPARE(greyed(grades), (QList<bool>{false, false, false, true}));
    QCOMPARE(grades->currentText(), QStringLiteral("Three"));
    QVERIFY(tallyLabel(f)->isVisible());
    QCOMPARE(tallyLabel(f)->text(), QStringLiteral("1 / 3 drawn, 2 left"));
    // The roll is set to the 2 places left in Three.
    QCOMPARE(int(Find(f.form).RxSpinEdit1()->value()), 2);
    // The hint puts the grade name and "There are N winners" together without a break, then the
    // tally on a new line.
    QCOMPARE(gradeHint(f), QStringLiteral("ThreeThere are 1 winners\n1 / 3 drawn, 2 left"));
    // The tally sits between the track bar and the grade box, overlapping neither.
    QVERIFY(tallyLabel(f)->x() + tallyLabel(f)->width() <= grades->x());
    QVERIFY(Find(f.form).bsSkinTrackBar1()->x() + Find(f.form).bsSkinTrackBar1()->width() <= tallyLabel(f)->x());

    chooseGrade(f, QStringLiteral("Thirty"));
    QCOMPARE(tallyLabel(f)->text(), QStringLiteral("5 / 30 drawn, 25 left"));
    QCOMPARE(int(Find(f.form).RxSpinEdit1()->value()), rollOfThirty);

    // A grade without a quantity is as it always was: no tally, the roll number kept.
    Find(f.form).RxSpinEdit1()->setValue(3);
    // The track bar's position beside the visible tally is kept, so the test can show that it
    // moves right once the tally hides.
    const int trackBarBesideTally = Find(f.form).bsSkinTrackBar1()->x();
    chooseGrade(f, QStringLiteral("Open"));
    QVERIFY(!tallyLabel(f)->isVisible());
    QCOMPARE(int(Find(f.form).RxSpinEdit1()->value()), 3);
    QCOMPARE(gradeHint(f), QStringLiteral("OpenThere are 2 winners"));
    QVERIFY(Find(f.form).bsSkinTrackBar1()->x() > trackBarBesideTally);

    // A full grade can still be chosen; the roll number stays.
    chooseGrade(f, QStringLiteral("One"));
    // Choosing the full grade One leaves the roll at 3 instead of setting it to the 0 places left.
    QCOMPARE(tallyLabel(f)->text(), QStringLiteral("1 / 1 drawn, 0 left"));
    QCOMPARE(int(Find(f.form).RxSpinEdit1()->value()), 3);

    // Full screen hides the tally with the grade box.
    Find(f.form).ActionFullScreen()->trigger();
    // Full screen hides the tally, and showing the toolbar again brings it back.
    QVERIFY(!tallyLabel(f)->isVisible());
    Find(f.form).ActionShowToolbar()->trigger();
    QVERIFY(tallyLabel(f)->isVisible());
    // Nothing in this test may raise a message, not even choosing the full grade.
    QVERIFY(f.messages.texts().isEmpty());
}

void QuantitiesTest::drawPastTheQuantityAsksBeforeRecording_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("button, Yes") << Answer::Yes << false;
    QTest::newRow("button, No") << Answer::No << false;
    QTest::newRow("Space, Yes") << Answer::Yes << true;
    QTest::newRow("Space, No") << Answer::No << true;
}

void QuantitiesTest::drawPastTheQuantityAsksBeforeRecording()
{
    QFETCH(Answer, answer);
    QFETCH(bool, byKeyboard);
    FormFixture f(DrawSettings(1));
    f.folder.sql(Grades);
    // Three then has 2 of 3 drawn, so one place is left.
    addWinners(f, 1, QStringLiteral("Three"), 2);
    addNames(f, numberedNames(8));
    f.show();
    chooseGrade(f, QStringLiteral("Three"));
    // The roll starts at the one place left and is then raised to 3, past the quantity.
    QCOMPARE(int(Find(f.form).RxSpinEdit1()->value()), 1);
    Find(f.form).RxSpinEdit1()->setValue(3);

    // By keyboard, Return is pressed before Space, and each Space press stands in for one click of
    // the button.
    if (byKeyboard) {
        QTest::keyClick(f.form, Qt::Key_Return);
        QTest::keyClick(f.form, Qt::Key_Space);
    } else {
        Find(f.form).bsSkinButton1()->click();
    }
    // Start asks nothing, because the grade is not yet full; the question comes at Draw, before
    // anything is recorded.
    QVERIFY(f.messages.texts().isEmpty());
    tick(f.form);
    const QStringList shown = shownLines(f.form);
    QCOMPARE(shown.size(), 3);
    f.messages.scriptAnswers({answer});
    if (byKeyboard)
        QTest::keyClick(f.form, Qt::Key_Space);
    else
        Find(f.form).bsSkinButton1()->click();
    QCOMPARE(f.messages.texts(), QStringList{question(3, QStringLiteral("Three"))});
    // Yes records all three, taking the count from 2 to 5; No records none.
    QCOMPARE(winnersOf(f, QStringLiteral("Three")), answer == Answer::Yes ? 5 : 2);
    // Declined, the candidates stay on screen and nothing rolls on.
    QCOMPARE(shownLines(f.form), shown);
    // The draw is closed after either answer.
    QVERIFY(!f.form->session().drawOpen());
    // The button's label is checked only when the button was used.
    if (!byKeyboard)
        QCOMPARE(Find(f.form).bsSkinButton1()->text(), QStringLiteral("&Clear Screen"));
    QCOMPARE(tallyLabel(f)->text(), answer == Answer::Yes ? QStringLiteral("5 / 3 drawn, 0 left")
                                                          : QStringLiteral("2 / 3 drawn, 1 left"));
}

// The Options dialog changes the quantity of the grade on show, then is cancelled: the posted
// change holds, and the next Start counts against it.
void QuantitiesTest::quantityChangedInOptionsThenCancelledCountsAtStart()
{
    OptionsDialogFixture o(DrawSettings(1));
    FormFixture &f = o.main;
    // Only Thirty and Open are left; Thirty has 10 of 30 drawn and is the grade on show.
    f.folder.sql(Grades + QStringLiteral(";delete from jxmc where name in ('One','Three')"));
    addWinners(f, 1, QStringLiteral("Thirty"), 10);
    addNames(f, numberedNames(20));
    f.form->SetPreviewPlayerFactory([] { return new FakePlayer; });
    f.show();
    QCOMPARE(Find(f.form).bsSkinComboBox1()->currentText(), QStringLiteral("Thirty"));
    QCOMPARE(tallyLabel(f)->text(), QStringLiteral("10 / 30 drawn, 20 left"));

    // The handler is registered before the Options action is triggered, and it runs once the
    // dialog opens as a modal window.
    onModal([&](QWidget *modal) {
        auto *d = qobject_cast<TForm3 *>(modal);
        QVERIFY(d);
        d->bsSkinPageControl1->setCurrentWidget(d->Grades);
        QTableView *grid = d->Grades->bsSkinDBGrid1;
        // Row 0, column 1 is the quantity cell of the grade that the check after the dialog
        // expects to be Thirty.
        grid->setCurrentIndex(grid->model()->index(0, 1));
        d->Grades->bsSkinDBNavigator1->edit();
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
        QVERIFY(editor);
        editor->setText(QStringLiteral("10"));
        // The new quantity is posted to the database before the dialog is cancelled, and the
        // change is expected to survive the cancel.
        QVERIFY(d->Grades->bsSkinDBNavigator1->post());
        d->bsSkinXFormButton2->click();
    });
    Find(f.form).ActionOption()->trigger();
    QCOMPARE(f.folder.scalar(QStringLiteral("select quantity from jxmc where name='Thirty'")).toInt(), 10);
    // Thirty is now full at 10 of 10, so it moves behind Open and is greyed.
    QCOMPARE(listed(Find(f.form).bsSkinComboBox1()), (QStringList{QStringLiteral("Open"), QStringLiteral("Thirty")}));
    QCOMPARE(greyed(Find(f.form).bsSkinComboBox1()), (QList<bool>{false, true}));

    chooseGrade(f, QStringLiteral("Thirty"));
    QCOMPARE(tallyLabel(f)->text(), QStringLiteral("10 / 10 drawn, 0 left"));
    f.messages.clear();
    // Start is checked against the new quantity of 10. It asks, does not start the timer, and
    // records nothing.
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(f.messages.texts(), QStringList{question(10, QStringLiteral("Thirty"))});
    QVERIFY(!Find(f.form).Timer1()->isActive());
    QCOMPARE(winnersOf(f, QStringLiteral("Thirty")), 10);
}

// Each row gives the text typed, the value expected afterwards as SQLite's quote() shows it, and
// whether a message refuses it. A refused entry keeps the earlier 5.
void QuantitiesTest::gradePageRefusesWhatIsNoQuantity_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("refused");
    QTest::newRow("whole number") << "7" << "7" << false;
    QTest::newRow("with blanks") << " 12 " << "12" << false;
    QTest::newRow("empty is no limit") << "" << "NULL" << false;
    QTest::newRow("zero") << "0" << "5" << true;
    QTest::newRow("negative") << "-2" << "5" << true;
    QTest::newRow("fraction") << "2.5" << "5" << true;
    QTest::newRow("word") << "ten" << "5" << true;
}

void QuantitiesTest::gradePageRefusesWhatIsNoQuantity()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, refused);
    OptionsDialogFixture o(DrawSettings(1));
    // Second Prize gets quantity 5 before the dialog opens, so a refusal shows as 5 kept.
    o.main.folder.sql(QStringLiteral("update jxmc set quantity=5 where name='Second Prize'"));
    TForm3 &d = o.makeDialog();
    d.show();
    d.bsSkinPageControl1->setCurrentWidget(d.Grades);
    QTableView *grid = d.Grades->bsSkinDBGrid1;
    // Column 1 must be the Quantity column, and row 1, which shows 5, is Second Prize.
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Quantity"));
    QCOMPARE(grid->model()->index(1, 1).data().toString(), QStringLiteral("5"));
    grid->setCurrentIndex(grid->model()->index(1, 1));
    d.Grades->bsSkinDBNavigator1->edit();
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("5"));
    editor->setText(typed);
    // Post is expected to succeed in every row; a refusal shows only as the message and the
    // unchanged value.
    QVERIFY(d.Grades->bsSkinDBNavigator1->post());
    const QStringList messages = o.main.messages.texts();
    QCOMPARE(messages.size(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(messages[0], QStringLiteral("\"%1\" is no quantity. A quantity is a whole number of 1 or more; leave "
                                             "it empty for no limit.")
                                  .arg(typed));
    // quote() tells NULL, numbers and text apart: an empty entry gives "NULL", and " 12 " must
    // give the bare number 12, not the quoted text '12'.
    QCOMPARE(o.main.folder.scalar(QStringLiteral("select quote(quantity) from jxmc where name='Second Prize'")).toString(),
             stored);
}

// Columns differ by mode: photos put class first, then the tally, then name; names put name,
// class, then the tally. The tally is empty for Open, which has no quantity, and is "2 / 3" for
// each winner of Three.
void QuantitiesTest::exportShowsDrawnOfQuantity_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("photos") << 0 << QStringList{"class", "Drawn / Quantity", "name", "filename"}
                            << QStringList{"Open||Open winner 0", "Three|2 / 3|Three winner 0", "Three|2 / 3|Three winner 1"};
    QTest::newRow("names") << 1 << QStringList{"name", "class", "Drawn / Quantity"}
                           << QStringList{"Open winner 0|Open|", "Three winner 0|Three|2 / 3", "Three winner 1|Three|2 / 3"};
}

void QuantitiesTest::exportShowsDrawnOfQuantity()
{
    QFETCH(int, mode);
    QFETCH(QStringList, header);
    QFETCH(QStringList, rows);
    FormFixture f(DrawSettings(mode));
    f.folder.copyShipped(QStringLiteral("libdemo.so"));
    f.folder.copyShipped(QStringLiteral("md.xls"));
    f.folder.sql(Grades);
    addWinners(f, mode, QStringLiteral("Three"), 2);
    addWinners(f, mode, QStringLiteral("Open"), 1);
    const QString target = f.folder.file(QStringLiteral("winners.xlsx"));
    // The save dialog is answered with the target path, and requests to open files are recorded
    // instead of carried out.
    DialogRecorder dialogs;
    OpenRecorder opener;
    dialogs.answerPath(target);
    std::unique_ptr<QDialog> window;
    if (mode == 0)
        window = std::make_unique<TForm2>();
    else
        window = std::make_unique<TFormMDWZ>();
    // The export button is found by its text, including the mnemonic ampersand.
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("&Export as excel"))
            button->click();
    // A finished export asks to open exactly the written file, and nothing else.
    QCOMPARE(opener.opened, QList<QUrl>({QUrl::fromLocalFile(target)}));
    const WorkbookContent book = ReadWorkbook(target);
    QCOMPARE(book.row(0).mid(0, header.size()), header);
    QStringList exported;
    for (int row = 1; row <= rows.size(); ++row)
        exported.append(QStringList{book.cell(0, row), book.cell(1, row), book.cell(2, row)}.join(QLatin1Char('|')));
    QCOMPARE(exported, rows);
    // The row after the last expected one is empty, so the export has no extra rows.
    QVERIFY(book.row(rows.size() + 1).isEmpty());
}

void QuantitiesTest::printShowsDrawnOfQuantityInTheListOrder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("statement");
    QTest::newRow("photos") << 0
                            << "select class ,xm as name from photo where class is not null order by class";
    QTest::newRow("names") << 1 << "select wz as name,prize as class from wz where prize is not null order by prize";
}

void QuantitiesTest::printShowsDrawnOfQuantityInTheListOrder()
{
    QFETCH(int, mode);
    QFETCH(QString, statement);
    FormFixture f(DrawSettings(mode));
    const auto winners = mode == 0 ? DrawnOfQuantity::Winners::Photos : DrawnOfQuantity::Winners::Names;
    f.folder.sql(Grades);
    // Thirty's winners are split around Open's, so the print order must come from the statement's
    // ordering and not from the order of insertion.
    addWinners(f, mode, QStringLiteral("Thirty"), 3);
    addWinners(f, mode, QStringLiteral("Open"), 2);
    addWinners(f, mode, QStringLiteral("Thirty"), 1);
    f.folder.sql(QStringLiteral("update jxmc set quantity=null"));
    // No grade with a quantity: the statement is the one the print always ran.
    QCOMPARE(DrawnOfQuantity::WithDrawnOfQuantity(statement, winners), statement);

    f.folder.sql(QStringLiteral("update jxmc set quantity=30 where name='Thirty'"));
    const QString printed = DrawnOfQuantity::WithDrawnOfQuantity(statement, winners);
    // Leaving out the added column, the printed statement gives the same rows in the same order as
    // the original.
    QCOMPARE(rowsOf(printed, QStringLiteral("Drawn / Quantity")), rowsOf(statement));
    // The printed statement is wrapped as a subquery to read only the added column. Open's two
    // rows are empty, and each of Thirty's four rows shows 4 / 30, counting the winner added after
    // Open as well.
    QCOMPARE(rowsOf(QStringLiteral("select \"Drawn / Quantity\" from (%1)").arg(printed)),
             (QStringList{QString(), QString(), QStringLiteral("4 / 30"), QStringLiteral("4 / 30"), QStringLiteral("4 / 30"),
                          QStringLiteral("4 / 30")}));

    const QString pdf = f.folder.file(QStringLiteral("winners.pdf"));
    // The report opens the test database as a read-write SQLite URI.
    const QString connection = QUrl::fromLocalFile(f.folder.file(QStringLiteral("db.MDB"))).toString() + QStringLiteral("?mode=rw");
    // The report tool is expected to return 0 when the PDF is written.
    QCOMPARE(AnyReportToPdf(connection.toUtf8().constData(), printed.toUtf8().constData(), "Winners", pdf.toUtf8().constData()), 0);
    const QStringList lines = PdfPages(pdf).join(QString()).split(QLatin1Char('\n'));
    QVERIFY2(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Drawn / Quantity")), qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(lines.filter(QStringLiteral("4 / 30")).size(), 4);
    // No line of Open's winners may carry a " / " tally.
    QCOMPARE(lines.filter(QStringLiteral("Open winner")).filter(QStringLiteral(" / ")).size(), 0);
}

// A place freed in a full grade shows at once: undoing its draw, or marking its winner absent
// in the winners window, brings the grade back among those with prizes left, with its tally.
void QuantitiesTest::undoAndAbsentFreeThePlaceOnScreen()
{
    FormFixture f(DrawSettings(1));
    f.folder.sql(Grades);
    addNames(f, numberedNames(8));
    f.show();
    QComboBox *grades = Find(f.form).bsSkinComboBox1();
    // One has a quantity of 1, so one draw fills it.
    chooseGrade(f, QStringLiteral("One"));
    QCOMPARE(drawOnce(f).size(), 1);
    QCOMPARE(tallyLabel(f)->text(), QStringLiteral("1 / 1 drawn, 0 left"));
    QCOMPARE(listed(grades).last(), QStringLiteral("One"));

    // Undo asks first, and the Yes lets it go ahead.
    f.messages.scriptAnswers({Answer::Yes});
    Find(f.form).ActionUndo()->trigger();
    QCOMPARE(winnersOf(f, QStringLiteral("One")), 0);
    QCOMPARE(tallyLabel(f)->text(), QStringLiteral("0 / 1 drawn, 1 left"));
    // Once its place is freed, One leaves the end of the list, comes first, and stays selected.
    QCOMPARE(listed(grades).first(), QStringLiteral("One"));
    QCOMPARE(grades->currentText(), QStringLiteral("One"));

    QCOMPARE(drawOnce(f).size(), 1);
    QCOMPARE(tallyLabel(f)->text(), QStringLiteral("1 / 1 drawn, 0 left"));
    // The handler runs inside the winners window opened by the ActionMD trigger: it selects the
    // first winner and marks them absent, with Yes to the question.
    onModal([&](QWidget *window) {
        window->findChild<QTableView *>()->selectRow(0);
        f.messages.scriptAnswers({Answer::Yes});
        window->findChild<QAction *>(QStringLiteral("ActionAbsent"))->trigger();
    });
    Find(f.form).ActionMD()->trigger();
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from wz where absent is not null")).toInt(), 1);
    // A winner marked absent no longer counts against the quantity, so One is back to 0 of 1.
    QCOMPARE(tallyLabel(f)->text(), QStringLiteral("0 / 1 drawn, 1 left"));
    QCOMPARE(listed(grades).first(), QStringLiteral("One"));
}

// The tests drive real widgets, so a full QApplication is needed.
QTEST_MAIN(QuantitiesTest)
#include "test_quantities.moc"

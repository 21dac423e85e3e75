// The Name or Number page and the Grade of Prizes page, driven through the real Options dialog:
// generation, text import in every encoding and line ending, names already listed left out,
// refused inserts, Clear with and
// without winners, the grids with their navigators, and Apply posting what is still in editing.
#include "support/AccessibleName.h"
#include "support/DrawWindowParts.h"
#include "support/FileBytes.h"
#include "support/FolderSql.h"
#include "support/FormFixture.h"
#include "support/ModalWindow.h"
#include "support/OptionsDialogFixture.h"

#include "common/Uglobal.h"
#include "data/JournalCommand.h"
#include "entries/GradePage.h"
#include "entries/NamePage.h"
#include "entries/NamesImport.h"
#include "entries/PhotoPage.h"
#include "entries/RecordNavigator.h"
#include "settings/dialog/GeneralPage.h"
#include "settings/dialog/TForm3.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

using MessageBoxes::Answer;

namespace {

// Exact wording of the box shown when a generation range is refused for its width. It is compared
// whole, so a change to the page's wording must be made here too.
const QString SpanMessage = QStringLiteral(
    "Too much starting and ending number of span between,it would take too much time,please reduce the span of "
    "each generation!");

// Reads every entry text from table wz in id order, so each comparison checks the order of the
// entries as well as their content.
QStringList entries(const ProgramFolder &folder)
{
    return rows(folder, QStringLiteral("select wz from wz order by id"));
}

// The store refuses entries longer than the page's field, as a stricter database would.
void refuseLongEntries(const ProgramFolder &folder)
{
    // The trigger fires only on insert and only above 50 characters. A 50-character entry passes
    // and a 51-character one aborts. Updates, and rows stored before the trigger exists, are not
    // affected.
    runSql(folder, QStringLiteral("create trigger refuse_long before insert on wz when length(new.wz) > 50 "
                                  "begin select raise(abort, 'The field is too small for the value.'); end"));
}

QLineEdit *openEditor(QTableView *grid)
{
    // Returns the line editor the grid shows as the widget of its current cell, or null when that
    // cell has no QLineEdit. That is why most callers verify the pointer before typing into it.
    return qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
}

// A draw window in its own program folder and an Options dialog over it.
struct EntriesFixture : OptionsDialogFixture
{
    // DrawSettings(mode) configures the draw window. Every test here uses the default 1 except
    // gradeAddedReachesTheDrawWindow, which passes 0.
    explicit EntriesFixture(int mode = 1) : OptionsDialogFixture(DrawSettings(mode)) {}

    TForm3 &open()
    {
        // Builds and shows a dialog on each call. namePage calls it only when no dialog exists
        // yet, so a test that needs the dialog open before choosing a page calls open first.
        makeDialog().show();
        return *dialog;
    }
    NamePage &namePage()
    {
        // Opens the dialog on first use, then makes Names current. Making it current matters
        // because the entry grid's view opens only while its page is current, as
        // entryViewOpensWithThePageOnly checks.
        TForm3 &d = dialog ? *dialog : open();
        d.bsSkinPageControl1->setCurrentWidget(d.Names);
        return *d.Names;
    }
    // Texts of every box the draw window's message handler recorded, in order. Tests clear the
    // handler between runs so each comparison sees only its own boxes.
    QStringList messages() const { return main.messages.texts(); }
};

// Runs the names import to its end, as the operator waits for its progress window to go.
void importNames(NamePage &page)
{
    page.bsSkinButton3->click();
    // The wait allows up to 60 seconds for the run to end. QTRY_VERIFY keeps processing events
    // while it polls, so the window and the progress window stay live during the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!page.ImportRunning(), 60000);
}

// Builds the prefix followed by each number from from to to, both ends included. For example, T
// with 1 and 3 gives T1, T2, T3, and a to below from gives an empty list.
QStringList generated(const QString &prefix, int from, int to)
{
    QStringList all;
    for (int n = from; n <= to; ++n)
        all.append(prefix + QString::number(n));
    return all;
}

}

// Each private slot is one QtTest case. A slot with a _data function beside it runs once for each
// row that function adds.
class EntriesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void namePageLayout();
    void generation_data();
    void generation();
    void generationCountsRefusedInserts();
    void generationTwiceAddsTheNumbersTwice();
    void storeThatCannotBeWrittenStopsTheRun();
    void missingStoreStopsTheRun();
    void gridsWithoutTheStoreSayWhy();
    void textImport_data();
    void textImport();
    void textImportWithoutFinalBreakAndEmptyFile();
    void textImportCountsRefusedLines();
    void textImportLeavesOutNamesAlreadyListed_data();
    void textImportLeavesOutNamesAlreadyListed();
    void textImportOfAMissingFile_data();
    void textImportOfAMissingFile();
    void textImportOfUnusableFiles_data();
    void textImportOfUnusableFiles();
    void textImportRunsBesideTheWindow_data();
    void textImportRunsBesideTheWindow();
    void textImportBesideALongPhotoList();
    void textImportThatCannotBeWrittenAddsNothing_data();
    void textImportThatCannotBeWrittenAddsNothing();
    void fileChooserStartsOnTheDesktop();
    void nameChangesAreJournaled_data();
    void nameChangesAreJournaled();
    void clearWithoutWinnersAsksNothing();
    void clearRefusedByTheStore();
    void clearWithWinnersAsksFirst_data();
    void clearWithWinnersAsksFirst();
    void questionDefaultButton_data();
    void questionDefaultButton();
    void entryViewOpensWithThePageOnly();
    void entryEditPostedByApply();
    void entryEditLostWhenThePageIsLeft();
    void entryEditPostedStaysAfterCancel();
    void entryInsertAndDeleteThroughTheNavigator();
    void longEntryKeptWhenItsCellIsOpened();
    void typingStopsAtTheFieldSize();
    void refusedPostOnApplyKeepsTheDialogOpen_data();
    void refusedPostOnApplyKeepsTheDialogOpen();
    void gradePageListsTheGrades();
    void gradeEditPostedByApplyLostByCancel_data();
    void gradeEditPostedByApplyLostByCancel();
    void gradeAddedReachesTheDrawWindow();
    void sameGradeTwiceIsTwoRows();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void everyControlHasAnAccessibleName();
};

// Pins the Name page's captions, tooltips and empty inputs, and that both number boxes start at 0.
// Other tests rely on the from box starting at 0 when they leave it unset.
void EntriesTest::namePageLayout()
{
    EntriesFixture f;
    NamePage &page = f.namePage();
    QCOMPARE(page.bsSkinGroupBox1->title(), QStringLiteral("Automatically generated"));
    QCOMPARE(page.bsSkinGroupBox2->title(),
             QStringLiteral("Note: Import from the text file (required to import a text file for each number or "
                            "name each line)"));
    QCOMPARE(page.bsSkinButton2->text(), QStringLiteral("&Generate"));
    QCOMPARE(page.bsSkinButton4->text(), QStringLiteral("&Clear"));
    QCOMPARE(page.bsSkinButton3->text(), QStringLiteral("&Import"));
    QCOMPARE(page.bsSkinSpeedButton3->toolTip(), QStringLiteral("Choose to import a text file"));
    QCOMPARE(page.bsSkinDBGrid2->toolTip(),
             QStringLiteral("Tip: You can modify the sweepstakes entry directly in the text here."));
    QVERIFY(page.bsSkinEditQz->text().isEmpty());
    QCOMPARE(page.bsSkinNumericEdit1->value(), 0);
    QCOMPARE(page.bsSkinNumericEdit2->value(), 0);
    QVERIFY(page.bsSkinEditMd->text().isEmpty());
    // Each of the ten navigator flags, 1 << 0 through 1 << 9, must have a visible button on this
    // page.
    for (int b = 0; b < 10; ++b)
        QVERIFY(page.bsSkinDBNavigator2->button(RecordNavigator::Button(1 << b))->isVisible());

    // The grid shows the text alone, titled, in the store's order.
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Anna');insert into wz(wz) values('Ben')"));
    // The two rows went in straight through SQL behind the model, so the navigator rereads the
    // table before the grid is checked.
    page.bsSkinDBNavigator2->refresh();
    const QTableView *grid = page.bsSkinDBGrid2;
    // The header is read from column 1 because columns 0 and 2 are hidden, leaving the text column
    // alone on show.
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Draw Text"));
    QVERIFY(grid->isColumnHidden(0));
    QVERIFY(!grid->isColumnHidden(1));
    QVERIFY(grid->isColumnHidden(2));
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("Anna"));
    QCOMPARE(grid->model()->index(1, 1).data().toString(), QStringLiteral("Ben"));
}

// Each row gives a prefix, a range, the texts that must be added and the single box expected. The
// span limit in a worked case: 1 to 10001 is a span of 10000, accepted and adding 10001 entries. 1
// to 10002 is a span of 10001, refused with nothing added.
void EntriesTest::generation_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("message");

    const QString complete = QStringLiteral("Complete!");
    // No leading zeros: 8 to 10 gives A8, A9, A10, with no padding to a common width.
    QTest::newRow("no leading zeros") << QStringLiteral("A") << 8 << 10
                                      << QStringList{QStringLiteral("A8"), QStringLiteral("A9"), QStringLiteral("A10")}
                                      << complete;
    QTest::newRow("empty prefix") << QString() << 1 << 3
                                  << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}
                                  << complete;
    QTest::newRow("one number") << QStringLiteral("T") << 5 << 5 << QStringList{QStringLiteral("T5")} << complete;
    // A to below from adds nothing but still reports Complete!, unlike an over-wide span, which
    // gets its own refusal text.
    QTest::newRow("to below from") << QStringLiteral("T") << 10 << 1 << QStringList() << complete;
    // Negative numbers keep their sign after the prefix, so "N " with -2 to 0 gives N -2, N -1, N
    // 0.
    QTest::newRow("negative numbers") << QStringLiteral("N ") << -2 << 0
                                      << QStringList{QStringLiteral("N -2"), QStringLiteral("N -1"),
                                                     QStringLiteral("N 0")}
                                      << complete;
    // The quote and the Chinese character check that the prefix reaches the store exactly as
    // typed.
    QTest::newRow("quote and Chinese in the prefix")
        << QStringLiteral("O'Neil 号") << 1 << 2
        << QStringList{QStringLiteral("O'Neil 号1"), QStringLiteral("O'Neil 号2")} << complete;
    QTest::newRow("span of 10000") << QStringLiteral("T") << 1 << 10001 << generated(QStringLiteral("T"), 1, 10001)
                                   << complete;
    QTest::newRow("span over 10000") << QStringLiteral("T") << 1 << 10002 << QStringList() << SpanMessage;
}

// One click of Generate must give a single Plain box, the expected rows in order, no prize on any
// row, the wait cursor gone and the grid refreshed to show the first added text.
void EntriesTest::generation()
{
    QFETCH(QString, prefix);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, added);
    QFETCH(QString, message);
    EntriesFixture f;
    NamePage &page = f.namePage();
    page.bsSkinEditQz->setText(prefix);
    page.bsSkinNumericEdit1->setValue(from);
    page.bsSkinNumericEdit2->setValue(to);
    page.bsSkinButton2->click();

    QCOMPARE(f.messages(), QStringList{message});
    // The Plain kind is expected for every row, the refused span included.
    QCOMPARE(f.main.messages.requests().constFirst().kind, MessageBoxes::Kind::Plain);
    QCOMPARE(entries(f.main.folder), added);
    QCOMPARE(rows(f.main.folder, QStringLiteral("select count(*) from wz where prize is not null")),
             QStringList{QStringLiteral("0")});
    // An override cursor still set would mean the run did not restore it on one of its exits, such
    // as the empty range or the refused span.
    QVERIFY(!QApplication::overrideCursor());
    // The grid shows what was added.
    QCOMPARE(page.bsSkinDBGrid2->model()->index(0, 1).data().toString(), added.value(0));
}

// Worked case: 49 x's plus 7, 8 or 9 make 50 characters and pass the trigger. Plus 10 or 11 they
// make 51 and abort. So 3 entries are added and 2 refused, and the run goes on past each refusal
// instead of stopping.
void EntriesTest::generationCountsRefusedInserts()
{
    EntriesFixture f;
    refuseLongEntries(f.main.folder);
    NamePage &page = f.namePage();
    // The long prefix pushes the entries from 10 on past the field.
    page.bsSkinEditQz->setText(QString(49, u'x'));
    page.bsSkinNumericEdit1->setValue(7);
    page.bsSkinNumericEdit2->setValue(11);
    page.bsSkinButton2->click();

    QCOMPARE(f.messages(), QStringList{QStringLiteral("Complete! 3 entries added, 2 refused by the database.")});
    QCOMPARE(entries(f.main.folder), generated(QString(49, u'x'), 7, 9));
}

// Generation is no import: a range is what the operator asks for, however often.
void EntriesTest::generationTwiceAddsTheNumbersTwice()
{
    // Two clicks with T, 1 and 2 give T1, T2, T1, T2. Generation never checks for texts already
    // listed, unlike the text import.
    EntriesFixture f;
    NamePage &page = f.namePage();
    page.bsSkinEditQz->setText(QStringLiteral("T"));
    page.bsSkinNumericEdit1->setValue(1);
    page.bsSkinNumericEdit2->setValue(2);
    page.bsSkinButton2->click();
    page.bsSkinButton2->click();
    QCOMPARE(f.messages(), QStringList(2, QStringLiteral("Complete!")));
    QCOMPARE(entries(f.main.folder), generated(QStringLiteral("T"), 1, 2) + generated(QStringLiteral("T"), 1, 2));
}

void EntriesTest::storeThatCannotBeWrittenStopsTheRun()
{
    EntriesFixture f;
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Anna')"));
    NamePage &page = f.namePage();
    // Only the to box is set. The prefix is empty and from stays at 0, so a run adds the texts 0,
    // 1, 2 and 3.
    page.bsSkinNumericEdit2->setValue(3);
    {
        // Another program holds the write lock past the busy time.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(f.main.folder.file(QStringLiteral("db.MDB")));
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(QStringLiteral("begin immediate")));
        // Generate runs while the second connection named other holds the lock taken with begin
        // immediate. Every write of the run meets the locked file until the rollback below.
        page.bsSkinButton2->click();
        QVERIFY(lock.exec(QStringLiteral("rollback")));
        other.close();
    }
    // removeDatabase is called only after the QSqlDatabase and QSqlQuery handles went out of scope
    // at the brace, since Qt expects no handle to still use the connection.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    // A single request shows the run stopped at the first failure rather than raising one box for
    // each text.
    QCOMPARE(f.main.messages.requests().size(), 1);
    QCOMPARE(f.main.messages.requests().constFirst().kind, MessageBoxes::Kind::Error);
    QVERIFY2(f.messages().constFirst().contains(QStringLiteral("locked")), qPrintable(f.messages().constFirst()));
    QCOMPARE(entries(f.main.folder), QStringList{QStringLiteral("Anna")});
    QVERIFY(!QApplication::overrideCursor());
    // The grid still shows what the store holds.
    QVERIFY(page.EntryViewOpen());
    QCOMPARE(page.bsSkinDBGrid2->model()->rowCount(), 1);

    // Once the lock is gone the same run goes through.
    f.main.messages.clear();
    page.bsSkinButton2->click();
    QCOMPARE(f.messages(), QStringList{QStringLiteral("Complete!")});
    QCOMPARE(entries(f.main.folder).size(), 5);
}

void EntriesTest::missingStoreStopsTheRun()
{
    // With false, the fixture leaves the folder without db.MDB, as the last check confirms. The
    // dialog is built directly over a FakePlayer rather than through the Options fixture.
    FormFixture main(DrawSettings(1), false);
    TForm3 dialog(new FakePlayer);
    dialog.show();
    dialog.bsSkinPageControl1->setCurrentWidget(dialog.Names);
    const QString path = main.folder.file(QStringLiteral("names.txt"));
    writeBytes(path, "Anna\n");
    // Clearing here drops the boxes raised while the dialog was built and its Names page opened,
    // so only the two from Import and Generate are counted.
    main.messages.clear();
    dialog.Names->bsSkinEditMd->setText(path);
    importNames(*dialog.Names);
    dialog.Names->bsSkinButton2->click();
    const QString missing = QStringLiteral("Could not find file '%1'.").arg(main.folder.file(QStringLiteral("db.MDB")));
    // Both Import and Generate must report the missing file with the same text, and neither may
    // create the file by trying to open it.
    QCOMPARE(main.messages.texts(), QStringList(2, missing));
    QVERIFY(!QFile::exists(main.folder.file(QStringLiteral("db.MDB"))));
}

void EntriesTest::gridsWithoutTheStoreSayWhy()
{
    FormFixture main(DrawSettings(1), false);
    main.messages.clear();
    const QString missing = QStringLiteral("Could not find file '%1'.").arg(main.folder.file(QStringLiteral("db.MDB")));
    // The grade and photo grids open with the dialog, the entry grid with its page.
    TForm3 dialog(new FakePlayer);
    // Two boxes have arrived before show: the grade grid and the photo grid tried to open in the
    // constructor. Opening the Names page adds the third box. All three boxes are Errors, and
    // every grid ends without a model.
    QCOMPARE(main.messages.texts(), QStringList(2, missing));
    dialog.show();
    dialog.bsSkinPageControl1->setCurrentWidget(dialog.Names);
    QCOMPARE(main.messages.texts(), QStringList(3, missing));
    for (const MessageBoxes::Request &request : main.messages.requests())
        QCOMPARE(request.kind, MessageBoxes::Kind::Error);
    QVERIFY(!dialog.Names->bsSkinDBGrid2->model());
    QVERIFY(!dialog.Grades->bsSkinDBGrid1->model());
    QVERIFY(!dialog.Photos->bsSkinDBGrid3->model());
}

// The three line breaks are each combined with five encodings, fifteen rows in all, and two more
// rows cover odd break patterns. In the fifteen, seven names give five kept and two blank. The
// blanks are the empty string and the space-tab line, while the line with spaces around a word is
// kept exactly as written.
void EntriesTest::textImport_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("again");

    // Blank lines are no names: they are left out and counted.
    const QStringList names = {QStringLiteral("Anna"), QString(), QStringLiteral("O'Neil"),
                               QStringLiteral("张伟"), QStringLiteral("  spaced  "), QStringLiteral(" \t "),
                               QStringLiteral("Ben")};
    const QStringList kept = {QStringLiteral("Anna"), QStringLiteral("O'Neil"), QStringLiteral("张伟"),
                              QStringLiteral("  spaced  "), QStringLiteral("Ben")};
    const QString twoBlank = QStringLiteral("Success! 5 entries added, 0 skipped as already in the list, 2 blank lines skipped.");
    const QString twoBlankAgain =
        QStringLiteral("Success! 0 entries added, 5 skipped as already in the list, 2 blank lines skipped.");
    const QList<std::pair<const char *, QString>> breaks = {
        {"CR LF", QStringLiteral("\r\n")}, {"LF", QStringLiteral("\n")}, {"CR", QStringLiteral("\r")}};
    for (const auto &[breakName, lineBreak] : breaks) {
        // join puts the break between names and one more is appended. The file ends with a break,
        // and that final break adds no blank line to the count.
        const QString text = names.join(lineBreak) + lineBreak;
        QStringEncoder gb18030("GB18030");
        QStringEncoder utf16le(QStringConverter::Utf16LE);
        QStringEncoder utf16be(QStringConverter::Utf16BE);
        // The marked files start with the byte-order mark their row names give. The two unmarked
        // rows, UTF-8 and GB18030, must be told apart from the bytes alone for the names to come
        // back intact.
        const QList<std::pair<QString, QByteArray>> files = {
            {QStringLiteral("UTF-8 with mark"), QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
            {QStringLiteral("UTF-16 LE"), QByteArray("\xFF\xFE") + QByteArray(utf16le.encode(text))},
            {QStringLiteral("UTF-16 BE"), QByteArray("\xFE\xFF") + QByteArray(utf16be.encode(text))},
            {QStringLiteral("UTF-8 without mark"), text.toUtf8()},
            {QStringLiteral("GB18030 without mark"), QByteArray(gb18030.encode(text))},
        };
        for (const auto &[encoding, bytes] : files)
            QTest::addRow("%s, %s", qPrintable(encoding), breakName) << bytes << kept << twoBlank << twoBlankAgain;
    }
    // Mixed breaks in one file, each ending one line.
    QTest::newRow("mixed breaks") << QByteArray("a\r\nb\rc\nd")
                                  << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                                 QStringLiteral("d")}
                                  << QStringLiteral("Success! 4 entries added, 0 skipped as already in the list.")
                                  << QStringLiteral("Success! 0 entries added, 4 skipped as already in the list.");
    // \n\r\n\rx\n splits into three empty lines before x: one after LF, one after CR LF taken as
    // one break, and one after CR.
    QTest::newRow("blank lines between breaks")
        << QByteArray("\n\r\n\rx\n") << QStringList{QStringLiteral("x")}
        << QStringLiteral("Success! 1 entries added, 0 skipped as already in the list, 3 blank lines skipped.")
        << QStringLiteral("Success! 0 entries added, 1 skipped as already in the list, 3 blank lines skipped.");
}

// Imports the same file twice. The first run must match the row's lines and message exactly, with
// no prize set. The second must add nothing and report every kept name as already listed, while
// blank lines are still counted.
void EntriesTest::textImport()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    QFETCH(QString, again);
    EntriesFixture f;
    const QString path = f.main.folder.file(QStringLiteral("names.txt"));
    writeBytes(path, bytes);
    NamePage &page = f.namePage();
    page.bsSkinEditMd->setText(path);
    importNames(page);

    QCOMPARE(f.messages(), QStringList{message});
    QCOMPARE(entries(f.main.folder), lines);
    QCOMPARE(rows(f.main.folder, QStringLiteral("select count(*) from wz where prize is not null")),
             QStringList{QStringLiteral("0")});
    QVERIFY(!QApplication::overrideCursor());

    // The same file again adds nobody a second time.
    f.main.messages.clear();
    importNames(page);
    QCOMPARE(f.messages(), QStringList{again});
    QCOMPARE(entries(f.main.folder), lines);
}

// An empty file and a file holding only the UTF-8 mark both add nothing and report zero counts.
// Anna\n\nBen shows that a last line without a break is read and that the empty middle line counts
// as one blank. The expected texts show the blank-line clause appears only when its count is above
// zero.
void EntriesTest::textImportWithoutFinalBreakAndEmptyFile()
{
    EntriesFixture f;
    const QString path = f.main.folder.file(QStringLiteral("names.txt"));
    NamePage &page = f.namePage();
    page.bsSkinEditMd->setText(path);

    writeBytes(path, QByteArray());
    importNames(page);
    QCOMPARE(entries(f.main.folder), QStringList());

    writeBytes(path, QByteArray("\xEF\xBB\xBF"));
    importNames(page);
    QCOMPARE(entries(f.main.folder), QStringList());

    writeBytes(path, QByteArray("Anna\n\nBen"));
    importNames(page);
    QCOMPARE(entries(f.main.folder), QStringList({QStringLiteral("Anna"), QStringLiteral("Ben")}));
    const QString nothing = QStringLiteral("Success! 0 entries added, 0 skipped as already in the list.");
    QCOMPARE(f.messages(),
             QStringList({nothing, nothing,
                          QStringLiteral("Success! 2 entries added, 0 skipped as already in the list, 1 blank lines skipped.")}));
}

// Both 51-character lines trip the trigger, and the last of them has no final break. Both are
// counted as refused in the one Success box, and the import still goes on to Ben.
void EntriesTest::textImportCountsRefusedLines()
{
    EntriesFixture f;
    refuseLongEntries(f.main.folder);
    const QString path = f.main.folder.file(QStringLiteral("names.txt"));
    const QString longLine(51, u'y');
    writeBytes(path, (QStringLiteral("Anna\n") + longLine + QStringLiteral("\nBen\n") + longLine).toUtf8());
    NamePage &page = f.namePage();
    page.bsSkinEditMd->setText(path);
    importNames(page);

    // Refused lines are skipped alone, without a box of their own.
    QCOMPARE(f.messages(), QStringList{QStringLiteral(
                               "Success! 2 entries added, 0 skipped as already in the list, 2 refused by the database.")});
    QCOMPARE(entries(f.main.folder), QStringList({QStringLiteral("Anna"), QStringLiteral("Ben")}));
}

// Worked cases: the first row's file gives Anna, Ben, Anna, anna, Ben, "Ben ". The second Anna and
// the second Ben are skipped, while anna and Ben with a trailing space are new, so 4 are added and
// 2 skipped. In the second row, Cy is added. Anna, Ben and the repeated Cy are skipped, giving 1
// added and 3 skipped.
void EntriesTest::textImportLeavesOutNamesAlreadyListed_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("message");

    // Texts are compared as they stand: letter case and blanks make another name.
    QTest::newRow("repeats inside the file")
        << QString() << QByteArray("Anna\nBen\nAnna\nanna\nBen\nBen \n")
        << QStringList{QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("anna"), QStringLiteral("Ben ")}
        << QStringLiteral("Success! 4 entries added, 2 skipped as already in the list.");
    // A winner imported again stays a winner and gets no second chance.
    QTest::newRow("one new name among listed ones, a winner among them")
        << QStringLiteral("insert into wz(wz,prize) values('Anna','First Prize');insert into wz(wz) values('Ben')")
        << QByteArray("Cy\nAnna\nBen\nCy\n")
        << QStringList{QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Cy")}
        << QStringLiteral("Success! 1 entries added, 3 skipped as already in the list.");
    // O'Neil is stored through SQL with its quote doubled and must still match the file's O'Neil,
    // so only 张伟 is added.
    QTest::newRow("a listed name with a quote")
        << QStringLiteral("insert into wz(wz) values('O''Neil')") << QByteArray("O'Neil\r\n张伟\r\n")
        << QStringList{QStringLiteral("O'Neil"), QStringLiteral("张伟")}
        << QStringLiteral("Success! 1 entries added, 1 skipped as already in the list.");
}

// Checks the message, the final list in id order, and that the only prize left is Anna's when the
// row gave her one. It also checks the grid's row count, which shows the grid was reread after the
// run.
void EntriesTest::textImportLeavesOutNamesAlreadyListed()
{
    QFETCH(QString, listed);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, after);
    QFETCH(QString, message);
    EntriesFixture f;
    if (!listed.isEmpty())
        f.main.folder.sql(listed);
    const QString path = f.main.folder.file(QStringLiteral("names.txt"));
    writeBytes(path, bytes);
    NamePage &page = f.namePage();
    page.bsSkinEditMd->setText(path);
    importNames(page);

    QCOMPARE(f.messages(), QStringList{message});
    QCOMPARE(entries(f.main.folder), after);
    // Concatenating with a null prize gives null, so only rows with a prize produce a line such as
    // Anna:First Prize.
    QCOMPARE(rows(f.main.folder, QStringLiteral("select wz || ':' || prize from wz where prize is not null")),
             listed.contains(QLatin1String("First Prize")) ? QStringList{QStringLiteral("Anna:First Prize")} : QStringList());
    // The grid shows the list as it is.
    QCOMPARE(page.bsSkinDBGrid2->model()->rowCount(), after.size());
}

// Three cases that must each read as File not found!: an empty path box, a path with nothing
// there, and a folder named like a text file.
void EntriesTest::textImportOfAMissingFile_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("empty box") << QString();
    QTest::newRow("no such file") << QStringLiteral("gone.txt");
    QTest::newRow("a folder") << QStringLiteral("folder.txt");
}

void EntriesTest::textImportOfAMissingFile()
{
    QFETCH(QString, relativePath);
    EntriesFixture f;
    // The folder is made for every row, so the other two cases also run with it present beside
    // them.
    QDir().mkpath(f.main.folder.file(QStringLiteral("folder.txt")));
    NamePage &page = f.namePage();
    page.bsSkinEditMd->setText(relativePath.isEmpty() ? QString() : f.main.folder.file(relativePath));
    importNames(page);
    QCOMPARE(f.messages(), QStringList{QStringLiteral("File not found!")});
    QCOMPARE(entries(f.main.folder), QStringList());
}

void EntriesTest::textImportOfUnusableFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("UTF-16 LE without mark")
        << QStringLiteral("utf16") << QStringLiteral("it holds NUL bytes, as UTF-16 text without a byte order mark does; "
                                                     "save it as UTF-8, or as UTF-16 with a byte order mark");
    QTest::newRow("pipe") << QStringLiteral("pipe") << QStringLiteral("it is not a plain file but a pipe, socket or device");
    QTest::newRow("broken link") << QStringLiteral("broken")
                                 << QStringLiteral("it is a symbolic link to a file that does not exist");
    QTest::newRow("looping link") << QStringLiteral("loop")
                                  << QStringLiteral("it is a symbolic link that leads back to itself");
}

// A file that cannot be read as names is named with its reason, and nothing is added.
void EntriesTest::textImportOfUnusableFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    EntriesFixture f;
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Anna')"));
    const QString path = f.main.folder.file(QStringLiteral("names.txt"));
    // Each kind builds a different thing at the same path: UTF-16 LE text without a mark, a FIFO
    // made with mkfifo, a link to a file that is absent, or a link whose target is its own path.
    if (kind == QLatin1String("utf16"))
        writeBytes(path, QStringEncoder(QStringConverter::Utf16LE).encode(QStringLiteral("Ben\r\nCarl\r\n")));
    else if (kind == QLatin1String("pipe"))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    else if (kind == QLatin1String("broken"))
        QVERIFY(QFile::link(f.main.folder.file(QStringLiteral("gone.txt")), path));
    else
        QVERIFY(QFile::link(path, path));
    NamePage &page = f.namePage();
    page.bsSkinEditMd->setText(path);
    importNames(page);

    // The message puts the path and the reason into one sentence. Anna must survive, and the entry
    // view must still be open after the failure.
    QCOMPARE(f.messages(), QStringList{QStringLiteral("Unable to import %1: %2.").arg(path, reason)});
    QCOMPARE(f.main.messages.requests().constFirst().kind, MessageBoxes::Kind::Error);
    QCOMPARE(entries(f.main.folder), QStringList{QStringLiteral("Anna")});
    QVERIFY(page.EntryViewOpen());
}

void EntriesTest::textImportRunsBesideTheWindow_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("to the end") << false;
    QTest::newRow("cancelled") << true;
}

// The import works on a thread of its own: the click returns at once, a modal progress window
// with Cancel shows the run, the window keeps answering, and the dialog cannot close under it.
// Cancel leaves the table as it was.
void EntriesTest::textImportRunsBesideTheWindow()
{
    QFETCH(bool, cancel);
    EntriesFixture f;
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Anna')"));
    const QString path = f.main.folder.file(QStringLiteral("names.txt"));
    // 200000 lines keep the run going long enough for the checks right after the click to find it
    // still running. The total expected at the end is lines + 1, counting Anna.
    const int lines = 200000;
    QByteArray bytes;
    for (int i = 0; i < lines; ++i)
        bytes += "Name " + QByteArray::number(i) + "\r\n";
    writeBytes(path, bytes);
    NamePage &page = f.namePage();
    page.bsSkinEditMd->setText(path);

    page.bsSkinButton3->click();
    QVERIFY(page.ImportRunning());
    // A QPointer becomes null when the progress window is deleted. The QTRY_VERIFY further down
    // waits on that.
    QPointer<QProgressDialog> progress = page.namesImport()->progress();
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->windowModality(), Qt::WindowModal);
    // While the import runs, Apply is disabled and reject leaves the dialog visible.
    QVERIFY(!f.dialog->bsSkinXFormButton1->isEnabled());
    f.dialog->reject();
    QVERIFY(f.dialog->isVisible());
    bool answeredDuringImport = false;
    // A zero-delay timer fires only when the event loop next turns, here inside the QTRY wait.
    // Finding the import still running at that moment shows events were handled while it worked,
    // in the cancelled case as well.
    QTimer::singleShot(0, &page, [&] { answeredDuringImport = page.ImportRunning(); });
    if (cancel) {
        const QList<QPushButton *> buttons = progress->findChildren<QPushButton *>();
        // The progress window must hold exactly one push button, its Cancel, which this test and
        // nameChangesAreJournaled click.
        QCOMPARE(buttons.size(), 1);
        buttons.constFirst()->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!page.ImportRunning(), 120000);

    QVERIFY(answeredDuringImport);
    QTRY_VERIFY(!progress);
    QVERIFY(f.dialog->bsSkinXFormButton1->isEnabled());
    if (cancel) {
        QCOMPARE(f.messages(), QStringList{QStringLiteral("Import cancelled! Nothing was added from %1.").arg(path)});
        QCOMPARE(entries(f.main.folder), QStringList{QStringLiteral("Anna")});
    } else {
        QCOMPARE(f.messages(),
                 QStringList{QStringLiteral("Success! 200000 entries added, 0 skipped as already in the list.")});
        QCOMPARE(f.main.folder.scalar(QStringLiteral("select count(*) from wz")).toInt(), lines + 1);
        // The first new name is looked for in row 1 because Anna holds row 0.
        QCOMPARE(page.bsSkinDBGrid2->model()->index(1, 1).data().toString(), QStringLiteral("Name 0"));
    }
}

// The photo list the dialog shows reads the database too; a list longer than one read must not
// keep the import, which writes on a connection of its own, from finishing.
void EntriesTest::textImportBesideALongPhotoList()
{
    EntriesFixture f;
    // One recursive statement stores 2000 photo rows, P1 to P2000, each with a file path, before
    // the dialog opens.
    f.main.folder.sql(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                                     "insert into photo(xm, filename) select 'P' || i, '/photos/' || i || '.jpg' from n"));
    const QString path = f.main.folder.file(QStringLiteral("names.txt"));
    writeBytes(path, "Anna\nBen\n");
    NamePage &page = f.namePage();
    // The photo table must already be open, so its reads of the database overlap the import that
    // follows.
    QVERIFY(f.dialog->Photos->ADOTablePhoto);
    page.bsSkinEditMd->setText(path);
    importNames(page);
    QCOMPARE(f.messages(), QStringList{QStringLiteral("Success! 2 entries added, 0 skipped as already in the list.")});
    QCOMPARE(entries(f.main.folder), QStringList({QStringLiteral("Anna"), QStringLiteral("Ben")}));
}

void EntriesTest::textImportThatCannotBeWrittenAddsNothing_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("reason");
    QTest::newRow("locked") << QStringLiteral("lock") << QStringLiteral("another program holds the database");
    QTest::newRow("disk full") << QStringLiteral("full") << QStringLiteral("the disk is full");
}

// A store that cannot be written never ends in "Success!": the reason is said and not one line
// of the file is added.
void EntriesTest::textImportThatCannotBeWrittenAddsNothing()
{
    QFETCH(QString, cause);
    QFETCH(QString, reason);
    EntriesFixture f;
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Anna')"));
    const QString path = f.main.folder.file(QStringLiteral("names.txt"));
    QByteArray bytes;
    // 50000 long lines give the run far more to write than the 100 bytes of growth the disk-full
    // case allows.
    for (int i = 0; i < 50000; ++i)
        bytes += "A rather long participant name " + QByteArray::number(i) + "\n";
    writeBytes(path, bytes);
    NamePage &page = f.namePage();
    page.bsSkinEditMd->setText(path);

    // In the lock case the lock is held across the whole import and released afterwards. finish()
    // ends the query before its connection closes.
    if (cause == QLatin1String("lock")) {
        // Another program holds the write lock past the busy time.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(f.main.folder.file(QStringLiteral("db.MDB")));
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(QStringLiteral("begin immediate")));
        importNames(page);
        QVERIFY(lock.exec(QStringLiteral("rollback")));
        lock.finish();
        other.close();
    } else {
        // A full disk, as far as this process is concerned: the database cannot grow.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        // The soft limit is the database file's current size plus 100 bytes, so the store can
        // hardly grow before writes fail.
        limit.rlim_cur = rlim_t(QFileInfo(f.main.folder.file(QStringLiteral("db.MDB"))).size() + 100);
        setrlimit(RLIMIT_FSIZE, &limit);
        // The limit stays in force until the import is no longer running and is then put back to
        // the value saved in old.
        page.bsSkinButton3->click();
        QTest::qWait(0);
        QTRY_VERIFY_WITH_TIMEOUT(!page.ImportRunning(), 60000);
        setrlimit(RLIMIT_FSIZE, &old);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));

    // Exactly one Error box is expected, opening with the reason and the file name. What follows
    // its opening parenthesis is not compared. The integrity check shows the file is whole after
    // the failed run.
    QCOMPARE(f.messages().size(), 1);
    QVERIFY2(f.messages().constFirst().startsWith(
                 QStringLiteral("Import failed: %1. Nothing was added from %2. (").arg(reason, path)),
             qPrintable(f.messages().constFirst()));
    QCOMPARE(f.main.messages.requests().constFirst().kind, MessageBoxes::Kind::Error);
    QCOMPARE(entries(f.main.folder), QStringList{QStringLiteral("Anna")});
    QCOMPARE(f.main.folder.scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
}

void EntriesTest::fileChooserStartsOnTheDesktop()
{
    EntriesFixture f;
    NamePage &page = f.namePage();
    const QString path = f.main.folder.file(QStringLiteral("names.txt"));
    writeBytes(path, "Anna\n");
    // answerPath makes the next open-file request return this path. The request must start at a
    // desktop folder that is not empty, with the two filters in this order, and the chosen path
    // must land in the box.
    f.dialogs.answerPath(path);
    page.bsSkinSpeedButton3->click();

    QCOMPARE(f.dialogs.requests().size(), 1);
    const Dialogs::Request &request = f.dialogs.requests().constFirst();
    QCOMPARE(request.kind, Dialogs::Kind::OpenFile);
    QCOMPARE(request.title, QStringLiteral("Open file"));
    QCOMPARE(request.folder, GetDesktopFolder());
    QVERIFY(!request.folder.isEmpty());
    QCOMPARE(request.filters,
             (QStringList{QStringLiteral("All files (*.txt)"), QStringLiteral("Tables (*.csv *.xlsx *.ods)")}));
    QCOMPARE(page.bsSkinEditMd->text(), path);

    // Cancelled, the box keeps its path.
    page.bsSkinSpeedButton3->click();
    QCOMPARE(page.bsSkinEditMd->text(), path);
}

// The columns are the action, an optional trigger that aborts one kind of statement, the expected
// journal rows read as kind, mode, grade, pool, winners, and the names left. The pool field is the
// count of names after the change. Anna with T1 to T3 gives 4. Anna with Ben and Cy gives 3,
// Anna's line in the file being skipped. Clear leaves 0.
void EntriesTest::nameChangesAreJournaled_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<QStringList>("names");
    const QStringList anna{QStringLiteral("Anna")};
    QTest::newRow("generation") << "generate" << QString() << QStringList{"import|names||4|[]"}
                                << QStringList{"Anna", "T1", "T2", "T3"};
    QTest::newRow("import") << "import" << QString() << QStringList{"import|names||3|[]"}
                            << QStringList{"Anna", "Ben", "Cy"};
    QTest::newRow("clear") << "clear" << QString() << QStringList{"clear|names||0|[]"} << QStringList();
    // A cancelled import leaves only Anna and writes no journal row.
    QTest::newRow("cancelled import") << "cancel" << QString() << QStringList() << anna;
    // One trigger refuses deleting from wz. The others refuse writing to journal, which must also
    // undo the generation, import or clear that entry belonged to.
    QTest::newRow("clear refused") << "clear" << "before delete on wz" << QStringList() << anna;
    QTest::newRow("generation, journal refused") << "generate" << "before insert on journal" << QStringList() << anna;
    QTest::newRow("import, journal refused") << "import" << "before insert on journal" << QStringList() << anna;
    QTest::newRow("clear, journal refused") << "clear" << "before insert on journal" << QStringList() << anna;
}

// Every change of the names that is kept appends one entry telling how many names are left,
// in its own transaction: a change undone leaves no entry, and an entry refused undoes the change.
void EntriesTest::nameChangesAreJournaled()
{
    QFETCH(QString, action);
    QFETCH(QString, trigger);
    QFETCH(QStringList, journal);
    QFETCH(QStringList, names);
    EntriesFixture f;
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Anna')"));
    // The row's trigger text goes after "create trigger refuse", so it must give the timing and
    // the table.
    if (!trigger.isEmpty())
        runSql(f.main.folder, QStringLiteral("create trigger refuse %1 begin select raise(abort, 'refused'); end").arg(trigger));
    const QString path = f.main.folder.file(QStringLiteral("names.txt"));
    QByteArray bytes = "Anna\nBen\nCy\n";
    // For cancel, the file is padded with 200000 more lines so that Cancel can be clicked while
    // the run is still going.
    if (action == QLatin1String("cancel")) {
        for (int i = 0; i < 200000; ++i)
            bytes += "Name " + QByteArray::number(i) + "\n";
    }
    writeBytes(path, bytes);
    NamePage &page = f.namePage();
    page.bsSkinEditMd->setText(path);
    if (action == QLatin1String("generate")) {
        page.bsSkinEditQz->setText(QStringLiteral("T"));
        page.bsSkinNumericEdit1->setValue(1);
        page.bsSkinNumericEdit2->setValue(3);
        page.bsSkinButton2->click();
    } else if (action == QLatin1String("clear")) {
        page.bsSkinButton4->click();
    } else {
        page.bsSkinButton3->click();
        if (action == QLatin1String("cancel"))
            page.namesImport()->progress()->findChild<QPushButton *>()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!page.ImportRunning(), 120000);
    }

    QCOMPARE(entries(f.main.folder), names);
    QCOMPARE(rows(f.main.folder, QStringLiteral("select kind, mode, grade, pool, winners from journal order by seq")), journal);
    // The journal command verifies the chain on the database file, and the entry count it reports
    // must equal the journal rows read above.
    const JournalCommandResult verified =
        RunJournalCommand({QStringLiteral("--verify-journal"), f.main.folder.file(QStringLiteral("db.MDB"))}, QString());
    QCOMPARE(verified.output, QStringLiteral("%1 entries, chain intact").arg(journal.size()));
    // The grid shows what the table holds, whatever became of the run.
    QCOMPARE(page.bsSkinDBGrid2->model()->rowCount(), names.size());
    if (!trigger.isEmpty())
        QVERIFY2(f.messages().join(u'\n').contains(QStringLiteral("refused")), qPrintable(f.messages().join(u'\n')));
}

// With no prize recorded, Clear removes both rows without a question. The only box is Clear
// finish!, and the grid drops to zero rows.
void EntriesTest::clearWithoutWinnersAsksNothing()
{
    EntriesFixture f;
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Anna');insert into wz(wz) values('Ben')"));
    NamePage &page = f.namePage();
    QCOMPARE(page.bsSkinDBGrid2->model()->rowCount(), 2);
    page.bsSkinButton4->click();
    QCOMPARE(f.messages(), QStringList{QStringLiteral("Clear finish!")});
    QCOMPARE(entries(f.main.folder), QStringList());
    QCOMPARE(page.bsSkinDBGrid2->model()->rowCount(), 0);
}

// A before-delete trigger makes Clear's delete fail. The test expects the database's error text
// and then Clear finish!, in that order, with Anna still stored and still in the grid.
void EntriesTest::clearRefusedByTheStore()
{
    EntriesFixture f;
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Anna')"));
    runSql(f.main.folder, QStringLiteral("create trigger keep before delete on wz "
                                         "begin select raise(abort, 'The table is locked.'); end"));
    NamePage &page = f.namePage();
    page.bsSkinButton4->click();
    QCOMPARE(f.messages(), QStringList({QStringLiteral("The table is locked. Unable to fetch row\r\n错误\r\n"
                                                       "delete from wz"),
                                        QStringLiteral("Clear finish!")}));
    QCOMPARE(entries(f.main.folder), QStringList{QStringLiteral("Anna")});
    QCOMPARE(page.bsSkinDBGrid2->model()->rowCount(), 1);
}

void EntriesTest::clearWithWinnersAsksFirst_data()
{
    QTest::addColumn<int>("winners");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("question");
    // Both wordings are checked because the count turns winner into winners.
    const QString one =
        QStringLiteral("The list holds 1 recorded winner. Clear deletes every entry, the winners with them. Continue?");
    const QString two = QStringLiteral(
        "The list holds 2 recorded winners. Clear deletes every entry, the winners with them. Continue?");
    QTest::newRow("one winner, No") << 1 << Answer::No << one;
    QTest::newRow("one winner, Yes") << 1 << Answer::Yes << one;
    QTest::newRow("two winners, No") << 2 << Answer::No << two;
    QTest::newRow("two winners, Yes") << 2 << Answer::Yes << two;
}

void EntriesTest::clearWithWinnersAsksFirst()
{
    QFETCH(int, winners);
    QFETCH(Answer, answer);
    QFETCH(QString, question);
    EntriesFixture f;
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Anna');insert into wz(wz) values('Ben');"
                                     "insert into wz(wz) values('Cleo')"));
    // Rows with id 1 up to the row's count get a prize, so one or two of the three names are
    // winners.
    f.main.folder.sql(QStringLiteral("update wz set prize='First Prize' where id <= %1").arg(winners));
    NamePage &page = f.namePage();
    // scriptAnswers queues the answer the next box receives. With No, nothing is deleted and the
    // grid keeps all three rows.
    f.main.messages.scriptAnswers({answer});
    page.bsSkinButton4->click();

    const QList<MessageBoxes::Request> &asked = f.main.messages.requests();
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.constFirst().text, question);
    QCOMPARE(asked.constFirst().kind, MessageBoxes::Kind::Warning);
    // YesNoSafe is the button set whose default is No, as questionDefaultButton confirms on a real
    // box.
    QCOMPARE(asked.constFirst().buttons, MessageBoxes::Buttons::YesNoSafe);
    if (answer == Answer::Yes) {
        QCOMPARE(f.messages(), QStringList({question, QStringLiteral("Clear finish!")}));
        QCOMPARE(entries(f.main.folder), QStringList());
    } else {
        QCOMPARE(f.messages(), QStringList{question});
        QCOMPARE(entries(f.main.folder).size(), 3);
        QCOMPARE(page.bsSkinDBGrid2->model()->rowCount(), 3);
    }
}


// The real box: Enter answers the default button, so a question whose Yes loses data must
// default to No.
void EntriesTest::questionDefaultButton_data()
{
    QTest::addColumn<MessageBoxes::Buttons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("expected");
    QTest::newRow("plain question") << MessageBoxes::Buttons::YesNo << QMessageBox::Yes;
    QTest::newRow("question that loses data") << MessageBoxes::Buttons::YesNoSafe << QMessageBox::No;
}

void EntriesTest::questionDefaultButton()
{
    QFETCH(MessageBoxes::Buttons, buttons);
    QFETCH(QMessageBox::StandardButton, expected);
    // setHandler({}) drops any scripted handler so a real QMessageBox is shown. onModal receives
    // that box, records its default button and closes it with No so that SkinMessage returns.
    MessageBoxes::setHandler({});
    QMessageBox::StandardButton shown = QMessageBox::NoButton;
    onModal([&shown](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        shown = box->standardButton(box->defaultButton());
        box->done(QMessageBox::No);
    });
    MessageBoxes::SkinMessage(MessageBoxes::Kind::Warning, QStringLiteral("Continue?"), buttons);
    QCOMPARE(shown, expected);
}
// The entry view stays closed until Names is current and closes again when another page is chosen.
// The grid keeps a model then, but with zero rows. It reopens on return without raising any box.
void EntriesTest::entryViewOpensWithThePageOnly()
{
    EntriesFixture f;
    TForm3 &d = f.open();
    QVERIFY(!d.Names->EntryViewOpen());
    d.bsSkinPageControl1->setCurrentWidget(d.Names);
    QVERIFY(d.Names->EntryViewOpen());
    d.bsSkinPageControl1->setCurrentWidget(d.Grades);
    QVERIFY(!d.Names->EntryViewOpen());
    QCOMPARE(d.Names->bsSkinDBGrid2->model()->rowCount(), 0);
    d.bsSkinPageControl1->setCurrentWidget(d.Names);
    QVERIFY(d.Names->EntryViewOpen());
    QVERIFY(f.messages().isEmpty());
}

void EntriesTest::entryEditPostedByApply()
{
    EntriesFixture f;
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Anna');insert into wz(wz) values('Ben')"));
    NamePage &page = f.namePage();
    // next moves to Ben and edit opens his cell. The editor's 50-character limit matches the field
    // size refuseLongEntries enforces. Apply must post the pending edit before the dialog closes,
    // with no box.
    page.bsSkinDBNavigator2->next();
    page.bsSkinDBNavigator2->edit();
    QLineEdit *editor = openEditor(page.bsSkinDBGrid2);
    QVERIFY(editor);
    QCOMPARE(editor->maxLength(), 50);
    editor->setText(QStringLiteral("Benjamin O'Hara"));
    QVERIFY(page.HasPendingChanges());

    f.dialog->bsSkinXFormButton1->click();
    QCOMPARE(f.messages(), QStringList());
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(entries(f.main.folder), QStringList({QStringLiteral("Anna"), QStringLiteral("Benjamin O'Hara")}));
    QVERIFY(f.messages().isEmpty());
}

void EntriesTest::entryEditLostWhenThePageIsLeft()
{
    EntriesFixture f;
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Anna')"));
    NamePage &page = f.namePage();
    page.bsSkinDBNavigator2->edit();
    QLineEdit *editor = openEditor(page.bsSkinDBGrid2);
    QVERIFY(editor);
    editor->setText(QStringLiteral("Not kept"));
    // Switching to General before Apply drops the edit that was never posted, so Anna stays.
    f.dialog->bsSkinPageControl1->setCurrentWidget(f.dialog->General);
    f.dialog->bsSkinXFormButton1->click();
    QCOMPARE(entries(f.main.folder), QStringList{QStringLiteral("Anna")});
}

void EntriesTest::entryEditPostedStaysAfterCancel()
{
    EntriesFixture g;
    g.main.folder.sql(QStringLiteral("insert into wz(wz) values('Anna')"));
    NamePage &other = g.namePage();
    other.bsSkinDBNavigator2->edit();
    openEditor(other.bsSkinDBGrid2)->setText(QStringLiteral("Anne"));
    // post writes Anne at once. Cancel afterwards closes the dialog without undoing what was
    // already posted.
    QVERIFY(other.bsSkinDBNavigator2->post());
    g.dialog->bsSkinXFormButton2->click();
    QCOMPARE(entries(g.main.folder), QStringList{QStringLiteral("Anne")});
}

void EntriesTest::entryInsertAndDeleteThroughTheNavigator()
{
    EntriesFixture f;
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Anna')"));
    NamePage &page = f.namePage();
    // Insert, typing and the Post button add the new row after Anna, with prize null.
    page.bsSkinDBNavigator2->insert();
    QLineEdit *editor = openEditor(page.bsSkinDBGrid2);
    QVERIFY(editor);
    editor->setText(QStringLiteral("李娜"));
    page.bsSkinDBNavigator2->button(RecordNavigator::Post)->click();
    QCOMPARE(entries(f.main.folder), QStringList({QStringLiteral("Anna"), QStringLiteral("李娜")}));
    QCOMPARE(rows(f.main.folder, QStringLiteral("select prize from wz order by id")),
             QStringList({QStringLiteral("<null>"), QStringLiteral("<null>")}));

    // The delete part reads which text is current after last() and expects exactly that one to be
    // removed, so it does not depend on the grid's sort order. Ok answers the Delete record? box.
    page.bsSkinDBNavigator2->last();
    const QString current = page.bsSkinDBGrid2->currentIndex().siblingAtColumn(1).data().toString();
    f.main.messages.scriptAnswers({Answer::Ok});
    page.bsSkinDBNavigator2->button(RecordNavigator::Delete)->click();
    QCOMPARE(f.messages(), QStringList{QStringLiteral("Delete record?")});
    QStringList left = {QStringLiteral("Anna"), QStringLiteral("李娜")};
    left.removeOne(current);
    QCOMPARE(entries(f.main.folder), left);
}

void EntriesTest::longEntryKeptWhenItsCellIsOpened()
{
    EntriesFixture f;
    // 60 characters are stored directly, with no trigger in place. Opening the cell must show all
    // 60, and Apply, with the cell still in editing, must write them back without shortening them.
    const QString longEntry = QString(60, u'z');
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('%1')").arg(longEntry));
    NamePage &page = f.namePage();
    page.bsSkinDBNavigator2->edit();
    QLineEdit *editor = openEditor(page.bsSkinDBGrid2);
    QVERIFY(editor);
    QCOMPARE(editor->text(), longEntry);
    f.dialog->bsSkinXFormButton1->click();
    QCOMPARE(entries(f.main.folder), QStringList{longEntry});
}

void EntriesTest::typingStopsAtTheFieldSize()
{
    EntriesFixture g;
    NamePage &other = g.namePage();
    other.bsSkinDBNavigator2->insert();
    QLineEdit *typed = openEditor(other.bsSkinDBGrid2);
    QVERIFY(typed);
    // keyClicks types 55 characters one at a time and the editor keeps 50. Apply then posts those
    // 50.
    QTest::keyClicks(typed, QString(55, u'k'));
    g.dialog->bsSkinXFormButton1->click();
    QCOMPARE(entries(g.main.folder), QStringList{QString(50, u'k')});
}

void EntriesTest::refusedPostOnApplyKeepsTheDialogOpen_data()
{
    QTest::addColumn<bool>("grade");
    QTest::newRow("entry") << false;
    QTest::newRow("grade") << true;
}

// Apply posts the grids before it writes the settings file: a post the database refuses
// leaves the dialog open and the file as it was.
void EntriesTest::refusedPostOnApplyKeepsTheDialogOpen()
{
    QFETCH(bool, grade);
    EntriesFixture f;
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Anna')"));
    // The trigger refuses updates on jxmc or wz, whichever the row names. Rows inserted before it
    // stay as they are.
    runSql(f.main.folder, QStringLiteral("create trigger refuse_edit before update on %1 "
                                         "begin select raise(abort, 'The record is locked.'); end")
                              .arg(grade ? QStringLiteral("jxmc") : QStringLiteral("wz")));
    const QString rowsQuery = grade ? QStringLiteral("select name from jxmc") : QStringLiteral("select wz from wz");
    const QStringList rowsBefore = rows(f.main.folder, rowsQuery);
    // prize.ini is read before the dialog opens, so the later comparison shows the refused Apply
    // wrote nothing to it.
    const QString iniPath = f.main.folder.file(QStringLiteral("prize.ini"));
    const QByteArray iniBefore = readBytes(iniPath);
    TForm3 &d = f.open();
    d.bsSkinPageControl1->setCurrentWidget(grade ? static_cast<QWidget *>(d.Grades) : d.Names);
    RecordNavigator *navigator = grade ? d.Grades->bsSkinDBNavigator1 : d.Names->bsSkinDBNavigator2;
    navigator->edit();
    openEditor(grade ? d.Grades->bsSkinDBGrid1 : d.Names->bsSkinDBGrid2)->setText(QStringLiteral("Anne"));
    // A General change is made so that any write of the file would differ. Its caption line
    // appears only after the second Apply.
    d.General->bsSkinEditTitle->setText(QStringLiteral("Written after the grids"));
    d.bsSkinXFormButton1->click();

    QVERIFY(d.isVisible());
    QCOMPARE(f.main.messages.requests().size(), 1);
    QCOMPARE(f.main.messages.requests().constFirst().kind, MessageBoxes::Kind::Error);
    QVERIFY(f.messages().constFirst().contains(QStringLiteral("The record is locked.")));
    QCOMPARE(rows(f.main.folder, rowsQuery), rowsBefore);
    QCOMPARE(readBytes(iniPath), iniBefore);
    // The row stays in editing until corrected or cancelled.
    const auto pending = [&] { return grade ? d.Grades->HasPendingChanges() : d.Names->HasPendingChanges(); };
    QVERIFY(pending());
    // cancel on the navigator drops the pending edit. The second Apply then closes the dialog and
    // writes the settings file.
    navigator->cancel();
    QVERIFY(!pending());
    d.bsSkinXFormButton1->click();
    QVERIFY(!d.isVisible());
    QVERIFY(readBytes(iniPath).contains("caption=Written after the grids"));
}

// First, Second and Third Prize are expected ahead of the inserted Consolation, so they are
// present in the store the fixture sets up. Only the titles of visible columns are compared.
void EntriesTest::gradePageListsTheGrades()
{
    EntriesFixture f;
    f.main.folder.sql(QStringLiteral("insert into jxmc(name) values('Consolation')"));
    TForm3 &d = f.open();
    GradePage &page = *d.Grades;
    QCOMPARE(page.bsSkinStdLabel3->text(), QStringLiteral("Prize Class Set"));
    QCOMPARE(page.bsSkinDBGrid1->toolTip(),
             QStringLiteral("Here custom award level, you can use the toolbar above operation, plus sign indicates an "
                            "increase, minus that removed, pigeon that saved crosses said to cancel the change."));
    const QAbstractItemModel *model = page.bsSkinDBGrid1->model();
    QVERIFY(model);
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (!page.bsSkinDBGrid1->isColumnHidden(c))
            titles.append(model->headerData(c, Qt::Horizontal).toString());
    }
    QCOMPARE(titles, (QStringList{QStringLiteral("Class Name"), QStringLiteral("Quantity")}));
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown.append(model->index(row, 0).data().toString());
    QCOMPARE(shown, QStringList({QStringLiteral("First Prize"), QStringLiteral("Second Prize"),
                                 QStringLiteral("Third Prize"), QStringLiteral("Consolation")}));
    // Every navigator button must be enabled, except those for bits 0, 1, 7 and 8, which may be
    // either.
    for (int b = 0; b < 10; ++b)
        QVERIFY(page.bsSkinDBNavigator1->button(RecordNavigator::Button(1 << b))->isEnabled()
                || b < 2 || b == 7 || b == 8);
}

void EntriesTest::gradeEditPostedByApplyLostByCancel_data()
{
    QTest::addColumn<bool>("apply");
    QTest::newRow("Apply") << true;
    QTest::newRow("Cancel") << false;
}

void EntriesTest::gradeEditPostedByApplyLostByCancel()
{
    QFETCH(bool, apply);
    EntriesFixture f;
    TForm3 &d = f.open();
    d.bsSkinPageControl1->setCurrentWidget(d.Grades);
    GradePage &page = *d.Grades;
    // next moves to Second Prize. Apply posts the edit still open, Cancel discards it, and both
    // close the dialog. The quote checks that the text is stored as typed.
    page.bsSkinDBNavigator1->next();
    page.bsSkinDBNavigator1->edit();
    QLineEdit *editor = openEditor(page.bsSkinDBGrid1);
    QVERIFY(editor);
    editor->setText(QStringLiteral("二等奖 'B'"));
    (apply ? d.bsSkinXFormButton1 : d.bsSkinXFormButton2)->click();
    QVERIFY(!d.isVisible());
    const QString second = apply ? QStringLiteral("二等奖 'B'") : QStringLiteral("Second Prize");
    QCOMPARE(rows(f.main.folder, QStringLiteral("select name from jxmc")),
             QStringList({QStringLiteral("First Prize"), second, QStringLiteral("Third Prize")}));
}

void EntriesTest::gradeAddedReachesTheDrawWindow()
{
    EntriesFixture f(0);
    // Mode 0 and a FakePlayer for the preview let the draw window open Options itself, as a modal
    // dialog whose steps onModal runs. The combo must then list the grades left, in order, with
    // the new one last and the first one selected.
    f.main.form->SetPreviewPlayerFactory([] { return new FakePlayer; });
    f.main.show();
    onModal([&](QWidget *modal) {
        auto *d = qobject_cast<TForm3 *>(modal);
        QVERIFY(d);
        d->bsSkinPageControl1->setCurrentWidget(d->Grades);
        RecordNavigator *navigator = d->Grades->bsSkinDBNavigator1;
        // Delete the first grade, then add one; the new one is still in editing at Apply.
        f.main.messages.scriptAnswers({Answer::Ok});
        navigator->first();
        navigator->deleteCurrent();
        navigator->insert();
        QLineEdit *editor = openEditor(d->Grades->bsSkinDBGrid1);
        QVERIFY(editor);
        editor->setText(QStringLiteral("Door Prize"));
        d->bsSkinXFormButton1->click();
    });
    // Triggering the Option action opens the dialog, and the checks below read the draw window
    // after the modal steps have applied and closed it.
    Find(f.main.form).ActionOption()->trigger();

    QComboBox *grades = Find(f.main.form).bsSkinComboBox1();
    QStringList listed;
    for (int i = 0; i < grades->count(); ++i)
        listed.append(grades->itemText(i));
    QCOMPARE(listed, QStringList({QStringLiteral("Second Prize"), QStringLiteral("Third Prize"),
                                  QStringLiteral("Door Prize")}));
    QCOMPARE(grades->currentIndex(), 0);
    QCOMPARE(f.messages(), QStringList{QStringLiteral("Delete record?")});
}

// Three rows all named Twice show whether edit and delete each reach one row or every row of that
// name. Editing the first and deleting the last leave Once and Twice, and the grid shows two rows.
void EntriesTest::sameGradeTwiceIsTwoRows()
{
    EntriesFixture f;
    f.main.folder.sql(QStringLiteral("delete from jxmc;insert into jxmc(name) values('Twice');"
                                     "insert into jxmc(name) values('Twice');insert into jxmc(name) values('Twice')"));
    TForm3 &d = f.open();
    d.bsSkinPageControl1->setCurrentWidget(d.Grades);
    RecordNavigator *navigator = d.Grades->bsSkinDBNavigator1;
    navigator->edit();
    openEditor(d.Grades->bsSkinDBGrid1)->setText(QStringLiteral("Once"));
    QVERIFY(navigator->post());
    f.main.messages.scriptAnswers({Answer::Ok});
    navigator->last();
    navigator->deleteCurrent();
    QCOMPARE(rows(f.main.folder, QStringLiteral("select name from jxmc")),
             QStringList({QStringLiteral("Once"), QStringLiteral("Twice")}));
    QCOMPARE(d.Grades->bsSkinDBGrid1->model()->rowCount(), 2);
}

void EntriesTest::deleteAsksFirst_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("OK") << Answer::Ok;
    QTest::newRow("Cancel") << Answer::Cancel;
}

// With the first grade current, Ok deletes First Prize and Cancel keeps all three. Either way
// exactly one OkCancel question is asked.
void EntriesTest::deleteAsksFirst()
{
    QFETCH(Answer, answer);
    EntriesFixture f;
    TForm3 &d = f.open();
    d.bsSkinPageControl1->setCurrentWidget(d.Grades);
    f.main.messages.scriptAnswers({answer});
    d.Grades->bsSkinDBNavigator1->button(RecordNavigator::Delete)->click();
    QCOMPARE(f.main.messages.requests().size(), 1);
    QCOMPARE(f.main.messages.requests().constFirst().text, QStringLiteral("Delete record?"));
    QCOMPARE(f.main.messages.requests().constFirst().buttons, MessageBoxes::Buttons::OkCancel);
    const QStringList expected = answer == Answer::Ok
        ? QStringList({QStringLiteral("Second Prize"), QStringLiteral("Third Prize")})
        : QStringList({QStringLiteral("First Prize"), QStringLiteral("Second Prize"), QStringLiteral("Third Prize")});
    QCOMPARE(rows(f.main.folder, QStringLiteral("select name from jxmc")), expected);
}

void EntriesTest::everyControlHasAnAccessibleName()
{
    // Walks every visible child of both pages and requires a non-empty accessible name on each
    // button, line edit, spin box, group box and grid. The spot checks then pin the exact names of
    // the main controls.
    EntriesFixture f;
    TForm3 &d = f.open();
    for (QWidget *page : {static_cast<QWidget *>(d.Names), static_cast<QWidget *>(d.Grades)}) {
        d.bsSkinPageControl1->setCurrentWidget(page);
        for (QWidget *child : page->findChildren<QWidget *>()) {
            // A spin box's own editor is named through its spin box; the grid's corner is the grid's.
            if (qobject_cast<QAbstractSpinBox *>(child->parentWidget()) || !child->isVisible()
                || qobject_cast<QTableView *>(child->parentWidget()))
                continue;
            if (qobject_cast<QAbstractButton *>(child) || qobject_cast<QLineEdit *>(child)
                || qobject_cast<QAbstractSpinBox *>(child) || qobject_cast<QGroupBox *>(child)
                || qobject_cast<QTableView *>(child))
                QVERIFY2(!accessibleName(child).isEmpty(), qPrintable(child->objectName() + child->metaObject()->className()));
        }
    }
    const QList<std::pair<QWidget *, QString>> spotChecks = {
        {d.Names->bsSkinEditQz, QStringLiteral("Prefix")},
        {d.Names->bsSkinNumericEdit1, QStringLiteral("from")},
        {d.Names->bsSkinNumericEdit2, QStringLiteral("to")},
        {d.Names->bsSkinEditMd, QStringLiteral("The location of the text file")},
        {d.Names->bsSkinSpeedButton3, QStringLiteral("Choose to import a text file")},
        {d.Names->bsSkinButton2, QStringLiteral("Generate")},
        {d.Names->bsSkinButton4, QStringLiteral("Clear")},
        {d.Names->bsSkinButton3, QStringLiteral("Import")},
        {d.Names->bsSkinDBGrid2, QStringLiteral("Draw Text")},
        {d.Grades->bsSkinDBGrid1, QStringLiteral("Prize Class Set")},
        {d.Grades->bsSkinDBNavigator1->button(RecordNavigator::Refresh), QStringLiteral("Refresh")},
    };
    for (const auto &[control, name] : spotChecks)
        QCOMPARE(accessibleName(control), name);
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot. The moc
// include supplies the meta-object for the Q_OBJECT class declared in this source file.
QTEST_MAIN(EntriesTest)
#include "test_entries.moc"

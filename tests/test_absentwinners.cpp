// Winners marked absent from the winners windows: the question, the mark and its journal entry,
// the refusals when the row changed meanwhile, the mark in the list, the print and the workbook,
// and the draw window's count of the grade.
#include "common/Uglobal.h"
#include "data/JournalAudit.h"
#include "data/JournalCommand.h"
#include "data/StatementOutcome.h"
#include "draw/DrawSession.h"
#include "support/DialogRecorder.h"
#include "support/DrawData.h"
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"
#include "support/MessageRecorder.h"
#include "support/ModalWindow.h"
#include "support/OpenRecorder.h"
#include "support/OwnConnection.h"
#include "support/PdfPages.h"
#include "support/ProgramFolder.h"
#include "support/WorkbookReader.h"
#include "winners/TForm2.h"
#include "winners/TFormMDWZ.h"

#include <QAction>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using MessageBoxes::Answer;

namespace {

// The grades DrawnFolder records: the name draw gives First Prize and the photo draw gives Second
// Prize. GradeOf maps each mode to its grade.
const QString First = QStringLiteral("First Prize");
const QString Second = QStringLiteral("Second Prize");
// Data-row values for the two windows. Every helper below tests only for NameMode, so any other
// value behaves as the photo window.
constexpr int PhotoMode = 0;
constexpr int NameMode = 1;

// A program folder with the reporting library and the export template, where Ann, Bob, Cy and
// Dee are entries and Person 1..3 photos. Two of the names won First Prize in one draw, photos
// 2 and 1 Second Prize in another, each with its journal entry.
class DrawnFolder : public ProgramFolder
{
public:
    // Shared starting state for most tests: four entries and three photos, two name winners of
    // First Prize, and photos 2 and 1 as Second Prize winners. This leaves exactly two journal
    // entries, and the later expected counts of 3 and 4 build on them.
    DrawnFolder()
    {
        // The reporting library and the md.xls export template are copied in so that printing and
        // the workbook export can run from this folder.
        copyShipped(QStringLiteral("libdemo.so"));
        copyShipped(QStringLiteral("md.xls"));
        // AppFolder is set to this folder's path before either session is built, so the draws
        // below and the windows opened later use its database.
        AppFolder = path();
        sql(QStringLiteral("insert into wz(wz) values('Ann');insert into wz(wz) values('Bob');"
                           "insert into wz(wz) values('Cy');insert into wz(wz) values('Dee');"
                           "insert into photo(xm,filename) values('Person 1','p1.png');"
                           "insert into photo(xm,filename) values('Person 2','p2.png');"
                           "insert into photo(xm,filename) values('Person 3','p3.png')"));
        // Each draw steps its session on, shows its winners, steps again and records them. A
        // record call returns an error text that is empty on success. A failure ends the whole run
        // with qFatal, because every test depends on these winners.
        DrawSession names(DrawSession::Mode::Names, 6);
        names.advance();
        names.rollNames(2);
        names.advance();
        if (!names.recordNameWinners(First).isEmpty())
            qFatal("the name draw was not recorded");
        DrawSession photos(DrawSession::Mode::Photos, 6);
        photos.advance();
        photos.showPhotos({2, 1});
        photos.advance();
        if (!photos.recordPhotoWinners(Second).isEmpty())
            qFatal("the photo draw was not recorded");
    }
};

// The grade each mode's draw gave, and where its window lists name and grade.
QString GradeOf(int mode)
{
    return mode == NameMode ? First : Second;
}
// The name window shows the name in column 1 and the photo window in column 0. In both, the grade
// sits in the next column, which the checks using NameColumn(mode) + 1 rely on.
int NameColumn(int mode)
{
    return mode == NameMode ? 1 : 0;
}
QString Table(int mode)
{
    return mode == NameMode ? QStringLiteral("wz") : QStringLiteral("photo");
}
// Names keep their grade in wz.prize and photos keep theirs in photo.class. The queries below
// combine Table and GradeColumn to reach it.
QString GradeColumn(int mode)
{
    return mode == NameMode ? QStringLiteral("prize") : QStringLiteral("class");
}

// One winners window as the operator meets it.
struct Window
{
    // Owns the dialog, so it is destroyed when the Window goes out of scope. grid, absent and
    // button are the dialog's children and stay null if Open finds none.
    std::unique_ptr<QDialog> dialog;
    QTableView *grid = nullptr;
    QAction *absent = nullptr;
    QToolButton *button = nullptr;

    // Returns the display text, which carries the " (absent)" suffix once the row is marked.
    QString name(int row, int mode) const { return grid->model()->index(row, NameColumn(mode)).data().toString(); }
    // Returns -1 when no index is current.
    int currentRow() const { return grid->currentIndex().row(); }
};

Window Open(int mode)
{
    // Builds TFormMDWZ for names or TForm2 for photos, then finds the grid, the ActionAbsent
    // action, and the tool button whose accessible name is "Mark absent". If several buttons
    // match, the last one found is kept.
    Window window;
    if (mode == NameMode)
        window.dialog = std::make_unique<TFormMDWZ>();
    else
        window.dialog = std::make_unique<TForm2>();
    window.grid = window.dialog->findChild<QTableView *>();
    window.absent = window.dialog->findChild<QAction *>(QStringLiteral("ActionAbsent"));
    for (QToolButton *button : window.dialog->findChildren<QToolButton *>())
        if (button->accessibleName() == QStringLiteral("Mark absent"))
            window.button = button;
    return window;
}

JournalCommandResult Verify(const ProgramFolder &folder)
{
    // Runs the journal tool with --verify-journal on db.MDB. The tests expect output of the form
    // "N entries, chain intact" and exit code 0.
    return RunJournalCommand({QStringLiteral("--verify-journal"), folder.file(QStringLiteral("db.MDB"))}, QString());
}

QList<JournalEntry> Entries(const ProgramFolder &folder)
{
    // Opens a new connection on each call, so the journal is read as committed by the windows.
    // value() assumes the read succeeds.
    OwnConnection c(folder.file(QStringLiteral("db.MDB")));
    return ReadJournal(c.db()).value().entries;
}

QString CountText(int mode, const QString &grade)
{
    // Builds a new session on each call and returns its count text for the grade. The text is the
    // grade followed directly by the count, e.g. "First PrizeThere are 2 winners".
    DrawSession session(mode == NameMode ? DrawSession::Mode::Names : DrawSession::Mode::Photos, 6);
    DrawNotices notices;
    return session.winnerCountText(grade, notices);
}

int AbsentRows(const ProgramFolder &folder, int mode)
{
    // Counts rows of the mode's table whose absent column is not null. A declined question must
    // leave this at 0.
    return folder.scalar(QStringLiteral("select count(*) from %1 where absent is not null").arg(Table(mode))).toInt();
}

}

class AbsentWinnersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void markingAsksAndRecordsOneJournalEntry_data();
    void markingAsksAndRecordsOneJournalEntry();
    void printAndWorkbookShowTheMark_data();
    void printAndWorkbookShowTheMark();
    void rowChangedSinceTheWindowOpenedIsRefused_data();
    void rowChangedSinceTheWindowOpenedIsRefused();
    void reinitialisationReleasesTheMark_data();
    void reinitialisationReleasesTheMark();
    void nothingSelectedMarksNothing_data();
    void nothingSelectedMarksNothing();
    void drawWindowCountsTheGradeAgainAndTheNextDrawFillsThePlace_data();
    void drawWindowCountsTheGradeAgainAndTheNextDrawFillsThePlace();
};

void AbsentWinnersTest::markingAsksAndRecordsOneJournalEntry_data()
{
    // Each window is run with the operator confirming and with the operator declining, so both the
    // marked outcome and the unchanged outcome are checked.
    QTest::addColumn<int>("mode");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("photo window, confirmed") << PhotoMode << Answer::Yes;
    QTest::newRow("photo window, declined") << PhotoMode << Answer::No;
    QTest::newRow("name window, confirmed") << NameMode << Answer::Yes;
    QTest::newRow("name window, declined") << NameMode << Answer::No;
}

void AbsentWinnersTest::markingAsksAndRecordsOneJournalEntry()
{
    QFETCH(int, mode);
    QFETCH(Answer, answer);
    DrawnFolder folder;
    MessageRecorder messages;
    const QString grade = GradeOf(mode);
    // Before any mark, both winners of the draw count.
    QCOMPARE(CountText(mode, grade), grade + QStringLiteral("There are 2 winners"));
    Window window = Open(mode);
    QVERIFY(window.button);
    QCOMPARE(window.button->text(), QStringLiteral("Mark absent"));
    // The described buttons stay as they were: Print, then Export.
    QCOMPARE(window.dialog->findChild<QPushButton *>()->text(), QStringLiteral("&Print"));
    // The window opens with row 0 current. The test moves to row 1 so that a mark cannot come from
    // the default selection.
    QCOMPARE(window.currentRow(), 0);
    QVERIFY(window.absent->isEnabled());
    window.grid->selectRow(1);
    const QString name = window.name(1, mode);
    // The row's id is looked up by its shown name (wz for names, xm for photos) before marking,
    // because the shown text gains a suffix afterwards.
    const qint64 id = folder.scalar(QStringLiteral("select id from %1 where %2=%3")
                                        .arg(Table(mode), mode == NameMode ? QStringLiteral("wz") : QStringLiteral("xm"),
                                             Quoted(name)))
                          .toLongLong();

    // One scripted answer for the single confirmation the click must raise.
    messages.scriptAnswers({answer});
    window.button->click();
    // Exactly one question, with the Yes/No button set the test expects, and its text must quote
    // both the name and the grade.
    QCOMPARE(messages.requests().size(), 1);
    QCOMPARE(messages.requests()[0].buttons, MessageBoxes::Buttons::YesNoSafe);
    QVERIFY2(messages.texts()[0].contains(QLatin1Char('"') + name + QLatin1Char('"'))
                 && messages.texts()[0].contains(QLatin1Char('"') + grade + QLatin1Char('"')),
             qPrintable(messages.texts()[0]));

    // From here every expectation branches on the answer: Yes marks one row and adds one journal
    // entry, No changes nothing.
    const bool marked = answer == Answer::Yes;
    QCOMPARE(AbsentRows(folder, mode), marked ? 1 : 0);
    // absent reads 1 on the marked row; the null of an unmarked row reads as 0 through toInt.
    QCOMPARE(folder.scalar(QStringLiteral("select absent from %1 where id=%2").arg(Table(mode)).arg(id)).toInt(), marked ? 1 : 0);
    // Still a winner of the grade, on the list, but no longer counted.
    QCOMPARE(folder.scalar(QStringLiteral("select %1 from %2 where id=%3").arg(GradeColumn(mode), Table(mode)).arg(id)).toString(),
             grade);
    // The grade's count drops from 2 to 1 only when the row was marked.
    QCOMPARE(CountText(mode, grade), grade + QStringLiteral("There are %1 winners").arg(marked ? 1 : 2));
    // The marked row stays listed and stays current. Its name cell gets the suffix and a
    // struck-out font, and its grade cell is unchanged.
    QCOMPARE(window.grid->model()->rowCount(), 2);
    QCOMPARE(window.currentRow(), 1);
    QCOMPARE(window.name(1, mode), marked ? name + QStringLiteral(" (absent)") : name);
    QCOMPARE(window.grid->model()->index(1, NameColumn(mode)).data(Qt::FontRole).value<QFont>().strikeOut(), marked);
    QCOMPARE(window.grid->model()->index(1, NameColumn(mode) + 1).data().toString(), grade);
    // The action is disabled on a marked row, so a row cannot be marked twice. It is enabled again
    // once an unmarked row is selected.
    QCOMPARE(window.absent->isEnabled(), !marked);
    window.grid->selectRow(0);
    QVERIFY(window.absent->isEnabled());
    QCOMPARE(window.grid->model()->index(0, NameColumn(mode)).data(Qt::FontRole).value<QFont>().strikeOut(), false);

    const QList<JournalEntry> entries = Entries(folder);
    // DrawnFolder leaves 2 entries and a confirmed mark adds a third. That entry is of kind Absent
    // and carries the mode, the grade, and the winner's id, name and file.
    QCOMPARE(entries.size(), marked ? 3 : 2);
    if (marked) {
        const JournalEntry &entry = entries.last();
        QCOMPARE(entry.kind, JournalKind::Absent);
        QCOMPARE(entry.mode, mode == NameMode ? JournalMode::Names : JournalMode::Photos);
        QCOMPARE(entry.grade, grade);
        // Names have no file, so the expected file for them is an empty QString.
        const QString file = mode == NameMode ? QString() : folder.scalar(QStringLiteral("select filename from photo where id=%1").arg(id)).toString();
        QCOMPARE(entry.winners, (QList<JournalWinner>{{id, name, file}}));
        QCOMPARE(entry.pool, qint64(mode == NameMode ? 2 : 1));
    }
    const JournalCommandResult verified = Verify(folder);
    // The chain verifies after either answer, and the count in the output matches the entries
    // read.
    QCOMPARE(verified.output, QStringLiteral("%1 entries, chain intact").arg(entries.size()));
    QCOMPARE(verified.exitCode, 0);
    // No message besides the confirmation appeared while the checks ran.
    QCOMPARE(messages.requests().size(), 1);
}

void AbsentWinnersTest::printAndWorkbookShowTheMark_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("photo window") << PhotoMode;
    QTest::newRow("name window") << NameMode;
}

void AbsentWinnersTest::printAndWorkbookShowTheMark()
{
    QFETCH(int, mode);
    DrawnFolder folder;
    MessageRecorder messages;
    DialogRecorder dialogs;
    OpenRecorder opener;
    Window window = Open(mode);
    // Row 0 is current when the window opens, so the click marks the first winner and the second
    // stays present.
    const QString absent = window.name(0, mode);
    const QString present = window.name(1, mode);
    messages.scriptAnswers({Answer::Yes});
    window.button->click();
    QCOMPARE(window.name(0, mode), absent + QStringLiteral(" (absent)"));

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("winners.pdf"));
    // The handler is registered before the Print click, because that click opens the modal
    // preview. It sends the preview's printer to a PDF in a temporary folder and prints.
    onModal([&](QWidget *modal) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(modal);
        QVERIFY(preview);
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(pdf);
        preview->findChild<QPrintPreviewWidget *>()->print();
    });
    window.dialog->findChild<QPushButton *>()->click();
    // All pages are joined into one text. The absent name must carry the suffix and the present
    // name must not.
    const QString printed = PdfPages(pdf).join(QString());
    QVERIFY2(printed.contains(absent + QStringLiteral(" (absent)")), qPrintable(printed));
    QVERIFY2(printed.contains(present) && !printed.contains(present + QStringLiteral(" (absent)")), qPrintable(printed));

    const QString target = folder.file(QStringLiteral("winners.xlsx"));
    // The save dialog is answered with a path in the program folder, and the only open recorded
    // afterwards must be that file.
    dialogs.answerPath(target);
    // The export button is found by its text, ampersand mnemonic included.
    for (QPushButton *button : window.dialog->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("&Export as excel"))
            button->click();
    QCOMPARE(opener.opened, QList<QUrl>({QUrl::fromLocalFile(target)}));
    const WorkbookContent book = ReadWorkbook(target);
    QVERIFY(book.valid);
    // The described columns, one row per winner, the absent one marked as on screen.
    const int nameColumn = mode == NameMode ? 0 : 1;
    QCOMPARE(book.row(0).mid(0, 2), mode == NameMode ? QStringList({QStringLiteral("name"), QStringLiteral("class")})
                                                     : QStringList({QStringLiteral("class"), QStringLiteral("name")}));
    QCOMPARE(book.cell(nameColumn, 1), absent + QStringLiteral(" (absent)"));
    QCOMPARE(book.cell(nameColumn, 2), present);
    // Row 0 is the header and rows 1 and 2 are the winners in list order. An empty row 3 shows no
    // extra row was written.
    QVERIFY(book.row(3).isEmpty());
    // Two messages in all: the confirmation, and one more raised during printing or export.
    QCOMPARE(messages.requests().size(), 2);
}

void AbsentWinnersTest::rowChangedSinceTheWindowOpenedIsRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("listedAfter");
    // meanwhile is what happens between opening the stale window and using it. listedAfter is the
    // row count the stale window shows after its refused attempt. journalAfter is the journal
    // size: the draws' 2 plus one for the other window's mark or for the re-initialisation.
    QTest::addColumn<int>("journalAfter");
    QTest::newRow("photo, marked in another window") << PhotoMode << "marked" << 2 << 3;
    QTest::newRow("name, marked in another window") << NameMode << "marked" << 2 << 3;
    QTest::newRow("photo, re-initialised") << PhotoMode << "reinitialised" << 0 << 3;
    QTest::newRow("name, re-initialised") << NameMode << "reinitialised" << 0 << 3;
}

void AbsentWinnersTest::rowChangedSinceTheWindowOpenedIsRefused()
{
    QFETCH(int, mode);
    QFETCH(QString, meanwhile);
    QFETCH(int, listedAfter);
    QFETCH(int, journalAfter);
    DrawnFolder folder;
    MessageRecorder messages;
    // The stale window is opened first, with row 0 current, and is not touched until after the
    // change below.
    Window stale = Open(mode);
    const QString name = stale.name(0, mode);
    if (meanwhile == QStringLiteral("marked")) {
        // A second window marks the same row 0 and closes at the end of this block.
        Window other = Open(mode);
        messages.scriptAnswers({Answer::Yes});
        other.button->click();
    } else {
        DrawSession session(mode == NameMode ? DrawSession::Mode::Names : DrawSession::Mode::Photos, 6);
        // Re-initialising clears the mode's winners, so the stale row is no longer a winner at
        // all.
        QCOMPARE(session.reinitialise().size(), 1);
    }
    // The absent count after the change is the baseline that the refused mark must leave
    // untouched.
    const int absentBefore = AbsentRows(folder, mode);
    // Cleared so that the stale click's question is request 0 and the refusal is request 1.
    messages.clear();
    // The stale list still offers the row; the database decides.
    QVERIFY(stale.absent->isEnabled());
    messages.scriptAnswers({Answer::Yes});
    stale.button->click();

    // The operator confirms, yet the database refuses. The refusal is a Warning with only OK,
    // naming the winner and the grade, and neither the rows nor the journal change.
    QCOMPARE(messages.requests().size(), 2);
    QCOMPARE(messages.requests()[1].kind, MessageBoxes::Kind::Warning);
    QCOMPARE(messages.requests()[1].buttons, MessageBoxes::Buttons::Ok);
    QCOMPARE(messages.texts()[1], QStringLiteral("\"%1\" was not marked absent.\nIt is no longer a present winner of \"%2\"; "
                                                 "nothing was changed.")
                                      .arg(name, GradeOf(mode)));
    QCOMPARE(AbsentRows(folder, mode), absentBefore);
    QCOMPARE(Entries(folder).size(), journalAfter);
    QCOMPARE(Verify(folder).exitCode, 0);
    // The list now shows what the database holds.
    QCOMPARE(stale.grid->model()->rowCount(), listedAfter);
    // After a mark elsewhere, both winners remain and the current row shows the mark, so the
    // action is disabled. After re-initialising, the list is empty and the action is disabled as
    // well.
    if (listedAfter > 0) {
        QCOMPARE(stale.name(stale.currentRow(), mode), name + QStringLiteral(" (absent)"));
        QVERIFY(!stale.absent->isEnabled());
    } else {
        QVERIFY(!stale.absent->isEnabled());
    }
}

void AbsentWinnersTest::reinitialisationReleasesTheMark_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("photo") << PhotoMode;
    QTest::newRow("name") << NameMode;
}

void AbsentWinnersTest::reinitialisationReleasesTheMark()
{
    QFETCH(int, mode);
    DrawnFolder folder;
    MessageRecorder messages;
    {
        // The window is destroyed at the end of this block, before the session re-initialises.
        Window window = Open(mode);
        messages.scriptAnswers({Answer::Yes});
        window.button->click();
    }
    QCOMPARE(AbsentRows(folder, mode), 1);
    DrawSession session(mode == NameMode ? DrawSession::Mode::Names : DrawSession::Mode::Photos, 6);
    // Re-initialising also clears the absent mark: no row stays marked and the grade counts 0.
    QCOMPARE(session.reinitialise().size(), 1);

    QCOMPARE(AbsentRows(folder, mode), 0);
    QCOMPARE(CountText(mode, GradeOf(mode)), GradeOf(mode) + QStringLiteral("There are 0 winners"));
    const JournalCommandResult verified = Verify(folder);
    // Four entries: the two draws, the mark, and the re-initialisation.
    QCOMPARE(verified.output, QStringLiteral("4 entries, chain intact"));
    QCOMPARE(verified.exitCode, 0);
    // A window opened afterwards has no rows and a disabled action.
    Window after = Open(mode);
    QCOMPARE(after.grid->model()->rowCount(), 0);
    QVERIFY(!after.absent->isEnabled());
}

void AbsentWinnersTest::nothingSelectedMarksNothing_data()
{
    QTest::addColumn<int>("mode");
    // withWinners false re-initialises first, so the list is empty. withWinners true keeps both
    // winners but clears the current index.
    QTest::addColumn<bool>("withWinners");
    QTest::newRow("photo, no winners") << PhotoMode << false;
    QTest::newRow("photo, row deselected") << PhotoMode << true;
    QTest::newRow("name, no winners") << NameMode << false;
    QTest::newRow("name, row deselected") << NameMode << true;
}

void AbsentWinnersTest::nothingSelectedMarksNothing()
{
    QFETCH(int, mode);
    QFETCH(bool, withWinners);
    DrawnFolder folder;
    MessageRecorder messages;
    if (!withWinners)
        DrawSession(mode == NameMode ? DrawSession::Mode::Names : DrawSession::Mode::Photos, 6).reinitialise();
    Window window = Open(mode);
    // Clearing the current index leaves nothing selected even when rows exist, and both the action
    // and the button must then be disabled.
    window.grid->setCurrentIndex(QModelIndex());
    QVERIFY(!window.absent->isEnabled());
    QVERIFY(!window.button->isEnabled());
    messages.scriptAnswers({Answer::Yes});
    // Three routes are tried despite the disabled controls: the click, a direct trigger, and a
    // direct call of ActionAbsentExecute. None of them may ask a question or mark a row.
    window.button->click();
    window.absent->trigger();
    // The static_cast matches the dialog type that Open built for this mode.
    if (mode == NameMode)
        static_cast<TFormMDWZ *>(window.dialog.get())->ActionAbsentExecute();
    else
        static_cast<TForm2 *>(window.dialog.get())->ActionAbsentExecute();
    QVERIFY(messages.requests().isEmpty());
    QCOMPARE(AbsentRows(folder, mode), 0);
    // Two journal entries when winners remain; three when the re-initialisation added its own.
    QCOMPARE(Entries(folder).size(), withWinners ? 2 : 3);
}

void AbsentWinnersTest::drawWindowCountsTheGradeAgainAndTheNextDrawFillsThePlace_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("photo mode") << PhotoMode;
    QTest::newRow("name mode") << NameMode;
}

// From the operator's seat: two winners drawn by keyboard, one marked absent in the winners
// window opened from the toolbar; the grade's hint counts one, and the next draw of one
// winner brings it back to two.
void AbsentWinnersTest::drawWindowCountsTheGradeAgainAndTheNextDrawFillsThePlace()
{
    QFETCH(int, mode);
    // Builds the draw window itself with four photos and four names. RxSpinEdit1 sets how many
    // winners one roll shows, here 2.
    FormFixture f(DrawSettings(mode, 2));
    addPhotos(f, 4);
    addNames(f, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("Dee")});
    f.show();
    const DrawWindowParts parts = Find(f.form);
    parts.RxSpinEdit1()->setValue(2);
    // One draw from the keyboard: Return, then Space starts the roll. A tick shows the winners,
    // whose number is checked. Space stops the roll, and a second tick ends it so that the timer
    // is idle before the next key.
    const auto drawByKeyboard = [&](int winners) {
        QTest::keyClick(f.form, Qt::Key_Return);
        QTest::keyClick(f.form, Qt::Key_Space);
        tick(f.form);
        QCOMPARE(mode == NameMode ? shownLines(f.form).size() : shownIds(f.form).size(), winners);
        QTest::keyClick(f.form, Qt::Key_Space);
        // The pending tick ends the roll, as it does for the operator long before the next key.
        tick(f.form);
        QVERIFY(!parts.Timer1()->isActive());
    };
    drawByKeyboard(2);
    // After the first draw the First Prize count is 2.
    QCOMPARE(f.form->WinnerCountText(), First + QStringLiteral("There are 2 winners"));

    QString marked;
    // The winners window opened by ActionMD is modal, so the handler works inside it. It records
    // row 0's name and marks that row through ActionAbsent, with a scripted Yes for the question.
    onModal([&](QWidget *modal) {
        QTableView *grid = modal->findChild<QTableView *>();
        marked = grid->model()->index(0, NameColumn(mode)).data().toString();
        f.messages.scriptAnswers({Answer::Yes});
        modal->findChild<QAction *>(QStringLiteral("ActionAbsent"))->trigger();
    });
    parts.ActionMD()->trigger();
    QVERIFY(!marked.isEmpty());
    // Back in the draw window, the grade combo's tooltip already counts 1.
    QCOMPARE(parts.bsSkinComboBox1()->toolTip(), First + QStringLiteral("There are 1 winners"));

    // Names draw one more winner with the spin set to 1; photos draw two again.
    if (mode == NameMode)
        parts.RxSpinEdit1()->setValue(1);
    const int drawnAgain = mode == NameMode ? 1 : 2;
    drawByKeyboard(drawnAgain);
    // The count is the remaining present winner plus the new ones: 1 + 1 = 2 for names, 1 + 2 = 3
    // for photos.
    QCOMPARE(f.form->WinnerCountText(), First + QStringLiteral("There are %1 winners").arg(1 + drawnAgain));
    // The absent winner keeps its grade, so the table holds 2 + drawnAgain graded rows: 3 for
    // names and 4 for photos.
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from %1 where %2 is not null").arg(Table(mode), GradeColumn(mode))).toInt(),
             2 + drawnAgain);
    const JournalCommandResult verified = Verify(f.folder);
    // Three journal entries: the two draws and the mark.
    QCOMPARE(verified.output, QStringLiteral("3 entries, chain intact"));
    // Only the mark's question was shown during the whole session.
    QCOMPARE(f.messages.requests().size(), 1);
}

QTEST_MAIN(AbsentWinnersTest)
#include "test_absentwinners.moc"

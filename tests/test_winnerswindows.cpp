// The winners windows against a real database: their lists, the picture pane, the Winner List
// command, and the Print and Export commands through the real reporting library.
#include "common/Uglobal.h"
#include "entries/RecordNavigator.h"
#include "platform/PictureBox.h"
#include "support/DialogRecorder.h"
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"
#include "support/MessageRecorder.h"
#include "support/OpenRecorder.h"
#include "support/PictureFiles.h"
#include "support/ProgramFolder.h"
#include "support/WorkbookReader.h"
#include "winners/ReportLibrary.h"
#include "winners/TForm2.h"
#include "winners/TFormMDWZ.h"
#include "winners/WinnersExport.h"
#include "winners/WinnersQuery.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// A program folder with the reporting library and the export template, as the build lays it out.
class WinnersFolder : public ProgramFolder
{
public:
    // Both shipped files are copied before AppFolder is set, so the global points at a folder that
    // already holds what was asked for. Passing false for either one leaves that file out, which
    // the print and export tests use to reach their missing-file messages.
    explicit WinnersFolder(bool withLibrary = true, bool withTemplate = true)
    {
        if (withLibrary)
            copyShipped(QStringLiteral("libdemo.so"));
        if (withTemplate)
            copyShipped(QStringLiteral("md.xls"));
        AppFolder = path();
    }
};

// Waits in the background for the modal window a command opens, looks at it and closes it,
// so the test never waits on it; gives up after a while if none comes.
void WhenModalShows(std::function<void(QWidget *)> look)
{
    // The timer and the clock live on the heap because this function returns before any tick
    // fires; the lambda frees both once it is done. Call this before the command that opens the
    // modal: that command blocks in the modal's own event loop, and the 20 ms timer keeps firing
    // inside it.
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    // The timer is the connection's context, so deleting the timer also drops the connection; the
    // lambda captures the pointers and the look function by value, so it does not depend on this
    // function's frame.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, look] {
        QWidget *modal = QApplication::activeModalWidget();
        // Keeps polling while no modal is up and less than 30000 ms have passed. For example, a
        // tick at 40 ms with nothing shown just returns and waits for the next tick.
        if (!modal && clock->elapsed() < 30000)
            return;
        // After 30 s with no modal, look is never called, so the caller's variables keep their
        // starting values (an empty class name, -1 rows or pages). The test then fails its
        // comparisons instead of hanging.
        if (modal) {
            look(modal);
            // Closing the modal ends its event loop, so the click or trigger the test made returns
            // and the test goes on to its checks.
            modal->close();
        }
        // The timer stops before deleteLater so no further tick can reach the freed clock; the
        // clock is deleted directly because it is not a QObject.
        timer->stop();
        timer->deleteLater();
        delete clock;
    });
    timer->start(20);
}

// Reads the display data of every row in one column as strings, top to bottom. An empty model
// gives an empty list, and a cell with no data gives an empty string.
QStringList Column(const QAbstractItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

// Opens the winners window of a mode and clicks its Export button.
void ClickExport(bool nameMode)
{
    // The window is held through its QDialog base and destroyed when the function returns.
    // Everything the export does (dialogs, messages, files) happens synchronously inside the
    // click, where the caller's recorders catch it.
    std::unique_ptr<QDialog> window;
    if (nameMode)
        window = std::make_unique<TFormMDWZ>();
    else
        window = std::make_unique<TForm2>();
    // Buttons are matched on their exact text, mnemonic ampersand included. If none matches,
    // nothing is clicked and the caller's dialog count stays at zero.
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("&Export as excel"))
            button->click();
    }
}

// A home folder of its own, holding a desktop or documents folder only when asked to, so the
// folders the save dialog looks for are the test's. The real home comes back afterwards.
class OwnHome
{
public:
    // The old HOME and XDG_CONFIG_HOME are saved in the initializer list, before the body
    // overwrites them with the temporary folder. The config variable is moved as well, so anything
    // written to user config lands in the temporary folder.
    OwnHome(bool withDesktop, bool withDocuments)
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral(".config"))));
        // Desktop and Documents exist only when asked for; the save-folder test expects Desktop
        // first, then Documents, then the bare home.
        if (withDesktop)
            QDir(m_dir.path()).mkdir(QStringLiteral("Desktop"));
        if (withDocuments)
            QDir(m_dir.path()).mkdir(QStringLiteral("Documents"));
    }
    // The body runs before m_dir is destroyed, so the environment is restored while the temporary
    // folder still exists. A config variable that was empty before is unset rather than set to an
    // empty value.
    ~OwnHome()
    {
        qputenv("HOME", m_home);
        if (m_config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
};

// The path goes through native separators, so the comparison matches the message the export shows
// on any platform.
QString ExportedText(const QString &path)
{
    return QStringLiteral("The winners were exported to %1").arg(QDir::toNativeSeparators(path));
}

// Hidden columns are skipped, so the name window's hidden first column does not appear among its
// titles.
QStringList Headers(const QTableView *grid)
{
    QStringList titles;
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (!grid->isColumnHidden(column))
            titles.append(grid->model()->headerData(column, Qt::Horizontal).toString());
    }
    return titles;
}

}

// Each slot builds its own folder and recorders, so no slot depends on another; every _data slot
// feeds the slot of the same name.
class WinnersWindowsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void photoWindowListsWinnersByGradeWithTheEmptyGradeFirst();
    void pictureFollowsTheCurrentRow();
    void emptyListShowsEmptyGridAndPane();
    void listsAreSnapshots();
    void nameWindowListsWinnersWithoutTheirId();
    void missingDatabaseIsReportedAndTheWindowStaysEmpty();
    void controlsHaveAccessibleNamesAndGridsExposeCells();
    void winnerListOpensTheWindowOfTheDrawMode_data();
    void winnerListOpensTheWindowOfTheDrawMode();
    void printShowsAPreviewOfTheWinners_data();
    void printShowsAPreviewOfTheWinners();
    void printWithoutTheLibraryIsAClearError();
    void exportWritesTheWorkbookAndOpensIt_data();
    void exportWritesTheWorkbookAndOpensIt();
    void nameExportWritesNamesAndGradesInTheWindowOrder();
    void saveDialogStartsInDesktopThenDocumentsThenHome_data();
    void saveDialogStartsInDesktopThenDocumentsThenHome();
    void exportStopsWithItsMessages_data();
    void exportStopsWithItsMessages();
    void failedExportNamesFileAndReasonAndOpensNothing_data();
    void failedExportNamesFileAndReasonAndOpensNothing();
};

// Four photos with the grades 'Second', '', 'First' and null. The window lists three rows, Bob,
// Cy, Ann: the empty grade first, then First, then Second. Dee, whose grade is null, is left out.
void WinnersWindowsTest::photoWindowListsWinnersByGradeWithTheEmptyGradeFirst()
{
    WinnersFolder folder;
    MessageRecorder messages;
    folder.sql(QStringLiteral("insert into photo(xm,filename,class) values('Ann','/p/ann.jpg','Second');"
                              "insert into photo(xm,filename,class) values('Bob','/p/bob.jpg','');"
                              "insert into photo(xm,filename,class,photo) values('Cy','/p/cy.jpg','First',x'ffd8');"
                              "insert into photo(xm,filename,class) values('Dee','/p/dee.jpg',null)"));
    // The window is never shown; its list is already filled when the constructor returns.
    TForm2 window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Winners"));
    QCOMPARE(window.size(), QSize(688, 453));
    QCOMPARE(Headers(window.bsSkinDBGrid1),
             QStringList({QStringLiteral("Name"), QStringLiteral("Class"), QStringLiteral("photo"), QStringLiteral("filename")}));
    const QAbstractItemModel *list = window.bsSkinDBGrid1->model();
    QCOMPARE(Column(list, 0), QStringList({QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("Ann")}));
    QCOMPARE(Column(list, 1), QStringList({QString(), QStringLiteral("First"), QStringLiteral("Second")}));
    // Only Cy has bytes in the photo column, and the grid shows them as the text "(BLOB)"; the
    // other rows show an empty cell.
    QCOMPARE(Column(list, 2), QStringList({QString(), QStringLiteral("(BLOB)"), QString()}));
    QCOMPARE(Column(list, 3), QStringList({QStringLiteral("/p/bob.jpg"), QStringLiteral("/p/cy.jpg"), QStringLiteral("/p/ann.jpg")}));
    QCOMPARE(window.bsSkinDBGrid1->currentIndex().row(), 0);
    // The list is read-only: the first cell has no editable flag.
    QVERIFY(!(list->flags(list->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(messages.texts().isEmpty());
}

// a.jpg is a red 120x80 picture and c.jpg a blue 80x120 one. B names a file that does not exist,
// and D shares C's path.
void WinnersWindowsTest::pictureFollowsTheCurrentRow()
{
    WinnersFolder folder;
    WritePicture(folder.file(QStringLiteral("a.jpg")), QSize(120, 80), Qt::red);
    WritePicture(folder.file(QStringLiteral("c.jpg")), QSize(80, 120), Qt::blue);
    folder.sql(QStringLiteral("insert into photo(xm,filename,class) values('A','%1a.jpg','1');"
                              "insert into photo(xm,filename,class) values('B','%1gone.jpg','2');"
                              "insert into photo(xm,filename,class) values('C','%1c.jpg','3');"
                              "insert into photo(xm,filename,class) values('D','%1c.jpg','4')")
                   .arg(folder.path()));
    MessageRecorder messages;
    TForm2 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.Image1->hasPicture());
    // The picture for the first row, A, is already shown when the window opens, judged by the red
    // of its centre pixel.
    QCOMPARE(window.Image1->picture().pixelColor(window.Image1->picture().rect().center()).red() > 200, true);

    RecordNavigator *navigator = window.bsSkinDBNavigator1;
    // Moving to B, whose file is missing, clears the pane; the empty message list at the end shows
    // that this is silent.
    navigator->next();
    QVERIFY(!window.Image1->hasPicture());
    navigator->next();
    QVERIFY(window.Image1->hasPicture());
    const QImage third = window.Image1->picture();
    QVERIFY(third.pixelColor(third.rect().center()).blue() > 200);
    // Height greater than width shows the portrait picture keeps its proportions in the pane.
    QVERIFY(third.height() > third.width());
    // Two winners with one picture path show the same picture.
    navigator->last();
    QCOMPARE(window.Image1->picture(), third);
    navigator->first();
    QVERIFY(window.Image1->picture().pixelColor(window.Image1->picture().rect().center()).red() > 200);
    QVERIFY(messages.texts().isEmpty());
}

// With no winners at all, both windows open with zero rows and the photo window has no picture,
// and no message box is shown.
void WinnersWindowsTest::emptyListShowsEmptyGridAndPane()
{
    WinnersFolder folder;
    MessageRecorder messages;
    TForm2 photos;
    QCOMPARE(photos.bsSkinDBGrid1->model()->rowCount(), 0);
    QVERIFY(!photos.Image1->hasPicture());
    TFormMDWZ names;
    QCOMPARE(names.bsSkinDBGrid1->model()->rowCount(), 0);
    QVERIFY(messages.texts().isEmpty());
}

// Both windows are built before the second script runs. Afterwards the photo list still shows only
// Ann, and Bob still shows First, not Zzz, in the name list.
void WinnersWindowsTest::listsAreSnapshots()
{
    WinnersFolder folder;
    folder.sql(QStringLiteral("insert into photo(xm,filename,class) values('Ann','/p/a.jpg','First');"
                              "insert into wz(wz,prize) values('Bob','First')"));
    TForm2 photos;
    TFormMDWZ names;
    folder.sql(QStringLiteral("insert into photo(xm,filename,class) values('Cy','/p/c.jpg','Aaa');"
                              "update wz set prize='Zzz' where wz='Bob';"
                              "insert into wz(wz,prize) values('Dee','Aaa')"));
    QCOMPARE(Column(photos.bsSkinDBGrid1->model(), 0), QStringList({QStringLiteral("Ann")}));
    QCOMPARE(Column(names.bsSkinDBGrid1->model(), 1), QStringList({QStringLiteral("Bob")}));
    QCOMPARE(Column(names.bsSkinDBGrid1->model(), 2), QStringList({QStringLiteral("First")}));
}

// Grades 'Second', null, 'First' and ''. Three rows are listed: Dee (empty grade), then 张三
// (First), then Ann (Second). Bob, with a null grade, is left out.
void WinnersWindowsTest::nameWindowListsWinnersWithoutTheirId()
{
    WinnersFolder folder;
    folder.sql(QStringLiteral("insert into wz(wz,prize) values('Ann','Second');"
                              "insert into wz(wz) values('Bob');"
                              "insert into wz(wz,prize) values('张三','First');"
                              "insert into wz(wz,prize) values('Dee','')"));
    TFormMDWZ window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Winners"));
    QCOMPARE(window.size(), QSize(688, 453));
    QCOMPARE(Headers(window.bsSkinDBGrid1), QStringList({QStringLiteral("Name"), QStringLiteral("Class")}));
    // Column 0 is hidden, which is why the header list has two titles while the name and grade sit
    // in columns 1 and 2.
    QVERIFY(window.bsSkinDBGrid1->isColumnHidden(0));
    const QAbstractItemModel *list = window.bsSkinDBGrid1->model();
    QCOMPARE(Column(list, 1), QStringList({QStringLiteral("Dee"), QStringLiteral("张三"), QStringLiteral("Ann")}));
    // The widths scale with the grid's own font: 77 and 15 average character widths.
    const int charWidth = window.bsSkinDBGrid1->fontMetrics().averageCharWidth();
    QCOMPARE(window.bsSkinDBGrid1->columnWidth(1), 77 * charWidth);
    QCOMPARE(window.bsSkinDBGrid1->columnWidth(2), 15 * charWidth);
    // Print first, then Export, as on the photo-mode window; the draw journal opens last.
    QStringList buttons;
    // The button texts are gathered in the order findChildren returns them, so the comparison
    // fixes the order as well as the set of buttons.
    for (const QPushButton *button : window.findChildren<QPushButton *>())
        buttons.append(button->text());
    QCOMPARE(buttons, QStringList({QStringLiteral("&Print"), QStringLiteral("&Export as excel"),
                                   QStringLiteral("Draw &journal")}));
}

void WinnersWindowsTest::missingDatabaseIsReportedAndTheWindowStaysEmpty()
{
    // The folder is built with false, and the test expects a single Error message that names
    // db.MDB while the grid stays empty.
    ProgramFolder folder(false);
    MessageRecorder messages;
    TForm2 window;
    QCOMPARE(window.bsSkinDBGrid1->model()->rowCount(), 0);
    QCOMPARE(messages.requests().size(), 1);
    QCOMPARE(messages.requests()[0].kind, MessageBoxes::Kind::Error);
    QVERIFY(messages.requests()[0].text.contains(QStringLiteral("db.MDB")));
}

void WinnersWindowsTest::controlsHaveAccessibleNamesAndGridsExposeCells()
{
    WinnersFolder folder;
    folder.sql(QStringLiteral("insert into photo(xm,filename,class) values('Ann','/p/a.jpg','First');"
                              "insert into photo(xm,filename,class) values('Bob','/p/b.jpg','Second')"));
    TForm2 window;
    // The window is shown and exposed before the accessibility queries are made.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.PrintButton->accessibleName(), QStringLiteral("Print"));
    QCOMPARE(window.ExportButton->accessibleName(), QStringLiteral("Export as excel"));
    QCOMPARE(window.Image1->accessibleName(), QStringLiteral("Picture"));
    QCOMPARE(window.bsSkinDBGrid1->accessibleName(), QStringLiteral("Winners"));
    QCOMPARE(window.LeftPane->accessibleName(), QStringLiteral("Winners list"));
    for (const auto which : {RecordNavigator::First, RecordNavigator::Prior, RecordNavigator::Next, RecordNavigator::Last})
        QVERIFY(!window.bsSkinDBNavigator1->button(which)->accessibleName().isEmpty());

    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(window.bsSkinDBGrid1);
    QVERIFY(grid);
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Winners"));
    QAccessibleTableInterface *table = grid->tableInterface();
    QVERIFY(table);
    // The accessible table reports all four visible columns. Cell (1, 0) is Bob, because First
    // sorts before Second.
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 4);
    QAccessibleInterface *cell = table->cellAt(1, 0);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Bob"));

    // The name window's controls carry the same accessible names; only the Next navigator button
    // is checked there by its text.
    TFormMDWZ names;
    QCOMPARE(names.PrintButton->accessibleName(), QStringLiteral("Print"));
    QCOMPARE(names.ExportButton->accessibleName(), QStringLiteral("Export as excel"));
    QCOMPARE(names.bsSkinDBGrid1->accessibleName(), QStringLiteral("Winners"));
    QCOMPARE(names.bsSkinDBNavigator1->button(RecordNavigator::Next)->accessibleName(), QStringLiteral("Next"));
}

void WinnersWindowsTest::winnerListOpensTheWindowOfTheDrawMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("windowClass");
    QTest::newRow("photo mode") << 0 << "TForm2";
    QTest::newRow("name mode") << 1 << "TFormMDWZ";
}

void WinnersWindowsTest::winnerListOpensTheWindowOfTheDrawMode()
{
    QFETCH(int, mode);
    QFETCH(QString, windowClass);
    // Each mode puts one winner in both tables, so the window found must list exactly one row
    // whichever class it is.
    FormFixture f(DrawSettings(mode));
    f.folder.sql(QStringLiteral("insert into photo(xm,filename,class) values('Ann','/p/a.jpg','First');"
                                "insert into wz(wz,prize) values('Bob','First')"));
    QVERIFY(Find(f.form).ActionMD()->isEnabled());
    QString seen;
    int rows = -1;
    // Registered before the trigger, since the trigger blocks until the modal closes. The class
    // name is read through the meta-object, so the check does not depend on the window title.
    WhenModalShows([&](QWidget *modal) {
        seen = QString::fromLatin1(modal->metaObject()->className());
        rows = modal->findChild<QTableView *>()->model()->rowCount();
    });
    Find(f.form).ActionMD()->trigger();
    QCOMPARE(seen, windowClass);
    QCOMPARE(rows, 1);
}

void WinnersWindowsTest::printShowsAPreviewOfTheWinners_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("winners");
    // Three photo winners and zero name winners each fit on one page; 120 name winners need more
    // than one.
    QTest::newRow("photo winners") << 0 << 3;
    QTest::newRow("name winners over pages") << 1 << 120;
    QTest::newRow("no winners") << 1 << 0;
}

void WinnersWindowsTest::printShowsAPreviewOfTheWinners()
{
    QFETCH(int, mode);
    QFETCH(int, winners);
    WinnersFolder folder;
    MessageRecorder messages;
    QString inserts;
    // All inserts are joined into one script, and the script is skipped entirely when there are no
    // winners.
    for (int i = 0; i < winners; ++i)
        inserts += mode == 0 ? QStringLiteral("insert into photo(xm,filename,class) values('P%1','/p.jpg','First');").arg(i)
                             : QStringLiteral("insert into wz(wz,prize) values('N%1','First');").arg(i);
    if (!inserts.isEmpty())
        folder.sql(inserts);
    std::unique_ptr<QDialog> window;
    if (mode == 0)
        window = std::make_unique<TForm2>();
    else
        window = std::make_unique<TFormMDWZ>();
    QString title;
    int pages = -1;
    // If the modal is not a print preview, the title stays empty and pages stays -1, and the
    // comparisons below fail.
    WhenModalShows([&](QWidget *modal) {
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(modal)) {
            title = preview->windowTitle();
            pages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
        }
    });
    // This clicks the first push button found, which the button-order test shows is Print.
    window->findChild<QPushButton *>()->click();
    QCOMPARE(title, QStringLiteral("Winners"));
    // On failure the page count is printed, for example "1" when 120 winners were expected to fill
    // more than one page.
    QVERIFY2(winners > 100 ? pages > 1 : pages == 1, qPrintable(QString::number(pages)));
    QVERIFY(messages.texts().isEmpty());
}

void WinnersWindowsTest::printWithoutTheLibraryIsAClearError()
{
    // The folder is built without the reporting library. The single message must start with the
    // fixed sentence, name the path ReportLibrary::LibraryPath() gives, and say the library could
    // not be loaded.
    WinnersFolder folder(false);
    MessageRecorder messages;
    TFormMDWZ window;
    window.PrintButton->click();
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.texts()[0].startsWith(QStringLiteral("The winners could not be printed.")));
    QVERIFY(messages.texts()[0].contains(ReportLibrary::LibraryPath()));
    QVERIFY(messages.texts()[0].contains(QStringLiteral("could not be loaded")));
}

void WinnersWindowsTest::exportWritesTheWorkbookAndOpensIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("withWinners");
    // The typed name has no extension, and the workbook is still expected at exactly that path,
    // since target and ReadWorkbook both use the name as given.
    QTest::newRow("offered name") << "winners.xlsx" << false << true;
    QTest::newRow("typed without extension") << "winners" << false << true;
    QTest::newRow("existing file replaced") << "old.xlsx" << true << true;
    QTest::newRow("no winners yet") << "winners.xlsx" << false << false;
}

void WinnersWindowsTest::exportWritesTheWorkbookAndOpensIt()
{
    QFETCH(QString, name);
    QFETCH(bool, existing);
    QFETCH(bool, withWinners);
    WinnersFolder folder;
    // Only a.jpg is written, so Ann's row can carry a picture and Bob's, whose file is missing,
    // cannot.
    WritePicture(folder.file(QStringLiteral("a.jpg")), QSize(64, 48), Qt::red);
    folder.sql(QStringLiteral("insert into photo(xm,filename,class) values('Ann','%1a.jpg','First');"
                              "insert into photo(xm,filename,class) values('Bob','%1gone.jpg','Second')")
                   .arg(folder.path()));
    // With every grade set to null there are no winners, and the workbook holds only its header
    // row.
    if (!withWinners)
        folder.sql(QStringLiteral("update photo set class=null"));
    const QString target = folder.file(name);
    // The existing file holds bytes that are not a workbook; a readable workbook afterwards shows
    // it was replaced.
    if (existing) {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("not a workbook");
    }
    MessageRecorder messages;
    DialogRecorder dialogs;
    OpenRecorder opener;
    // The dialog's answer is scripted before the click, because the save dialog is asked for
    // inside the click.
    dialogs.answerPath(target);
    TForm2 window;
    window.ExportButton->click();

    QCOMPARE(dialogs.requests().size(), 1);
    const Dialogs::Request &request = dialogs.requests()[0];
    QCOMPARE(request.kind, Dialogs::Kind::SaveFile);
    QCOMPARE(request.title, QStringLiteral("Save file"));
    // The offered folder is whatever WinnersExport::SaveFolder() returns; its Desktop, Documents
    // and home order is checked in its own test.
    QCOMPARE(request.folder, WinnersExport::SaveFolder());
    QCOMPARE(request.fileName, QStringLiteral("winners.xlsx"));
    QCOMPARE(request.filters, QStringList({QStringLiteral("All files (*)")}));
    // The export shows exactly one Information message naming the file, then asks to open that
    // same file as a local URL.
    QCOMPARE(messages.texts(), QStringList({ExportedText(target)}));
    QCOMPARE(messages.requests()[0].kind, MessageBoxes::Kind::Information);
    QCOMPARE(opener.opened, QList<QUrl>({QUrl::fromLocalFile(target)}));
    const WorkbookContent book = ReadWorkbook(target);
    QCOMPARE(book.sheetNames, QStringList({QStringLiteral("Sheet1")}));
    QCOMPARE(book.row(0), QStringList({QStringLiteral("class"), QStringLiteral("name"), QStringLiteral("filename")}));
    if (!withWinners) {
        QVERIFY(book.row(1).isEmpty());
        QVERIFY(book.pictureCells.isEmpty());
        return;
    }
    // mid(0, 2) compares only grade and name and leaves the filename column aside.
    QCOMPARE(book.row(1).mid(0, 2), QStringList({QStringLiteral("First"), QStringLiteral("Ann")}));
    QCOMPARE(book.row(2).mid(0, 2), QStringList({QStringLiteral("Second"), QStringLiteral("Bob")}));
    // The single picture cell is QPoint(3, 1): row 1 is Ann's, and column 3 comes just after the
    // three text columns.
    QCOMPARE(book.pictureCells, QList<QPoint>({QPoint(3, 1)}));
}

void WinnersWindowsTest::nameExportWritesNamesAndGradesInTheWindowOrder()
{
    WinnersFolder folder;
    // Six rows go in; Eve, with a null grade, is not listed, so the window shows five. Dee, with
    // the empty grade, comes first.
    folder.sql(QStringLiteral("insert into wz(wz,prize) values('Zed','Second');"
                              "insert into wz(wz,prize) values('Amy','First');"
                              "insert into wz(wz) values('Eve');"
                              "insert into wz(wz,prize) values('Bob','Second');"
                              "insert into wz(wz,prize) values('张三','First');"
                              "insert into wz(wz,prize) values('Dee','')"));
    const QString target = folder.file(QStringLiteral("names.xlsx"));
    MessageRecorder messages;
    DialogRecorder dialogs;
    OpenRecorder opener;
    dialogs.answerPath(target);
    TFormMDWZ window;
    window.ExportButton->click();

    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests()[0].title, QStringLiteral("Save file"));
    QCOMPARE(dialogs.requests()[0].fileName, QStringLiteral("winners.xlsx"));
    QCOMPARE(messages.texts(), QStringList({ExportedText(target)}));
    QCOMPARE(messages.requests()[0].kind, MessageBoxes::Kind::Information);
    QCOMPARE(opener.opened, QList<QUrl>({QUrl::fromLocalFile(target)}));

    const WorkbookContent book = ReadWorkbook(target);
    QVERIFY(book.valid);
    QCOMPARE(book.sheetNames, QStringList({QStringLiteral("Sheet1")}));
    QCOMPARE(book.row(0), QStringList({QStringLiteral("name"), QStringLiteral("class")}));
    // Row for row what the window lists: ties within a grade in the window's order too.
    const QAbstractItemModel *list = window.bsSkinDBGrid1->model();
    QCOMPARE(list->rowCount(), 5);
    QStringList shown;
    QStringList exported;
    // Each window row's name and grade (columns 1 and 2) is paired with workbook cells (0, row +
    // 1) and (1, row + 1). Row 0 of the workbook is the header, so window row 0 maps to workbook
    // row 1.
    for (int row = 0; row < list->rowCount(); ++row) {
        shown << list->index(row, 1).data().toString() + QLatin1Char('|') + list->index(row, 2).data().toString();
        exported << book.cell(0, row + 1) + QLatin1Char('|') + book.cell(1, row + 1);
    }
    QCOMPARE(exported, shown);
    QCOMPARE(shown.first(), QStringLiteral("Dee|"));
    // Row 6 is empty, so the workbook holds nothing beyond the five data rows.
    QVERIFY(book.row(6).isEmpty());
    QVERIFY(book.pictureCells.isEmpty());
}

void WinnersWindowsTest::saveDialogStartsInDesktopThenDocumentsThenHome_data()
{
    QTest::addColumn<bool>("nameMode");
    QTest::addColumn<bool>("withDesktop");
    QTest::addColumn<bool>("withDocuments");
    QTest::addColumn<QString>("expected");
    for (const bool nameMode : {false, true}) {
        const char *window = nameMode ? "names: " : "photos: ";
        QTest::addRow("%sdesktop", window) << nameMode << true << true << "/Desktop";
        QTest::addRow("%sno desktop", window) << nameMode << false << true << "/Documents";
        // An empty suffix means the dialog must start in the temporary home itself.
        QTest::addRow("%sneither", window) << nameMode << false << false << "";
    }
}

void WinnersWindowsTest::saveDialogStartsInDesktopThenDocumentsThenHome()
{
    QFETCH(bool, nameMode);
    QFETCH(bool, withDesktop);
    QFETCH(bool, withDocuments);
    QFETCH(QString, expected);
    WinnersFolder folder;
    // The home is replaced after the folder is made and is restored before the folder goes away,
    // since locals are destroyed in reverse order.
    OwnHome home(withDesktop, withDocuments);
    MessageRecorder messages;
    DialogRecorder dialogs;
    // The recorder is given no path to answer with, so the export stops at the save dialog with
    // its cancel message. Only the folder the dialog was offered is checked.
    ClickExport(nameMode);
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(QDir(dialogs.requests()[0].folder), QDir(home.path() + expected));
    // The offered folder must never be the program folder, even when the home has neither Desktop
    // nor Documents.
    QVERIFY(QDir(dialogs.requests()[0].folder) != QDir(folder.path()));
    QCOMPARE(messages.texts(), QStringList({QStringLiteral("Can not select the save location")}));
}

void WinnersWindowsTest::exportStopsWithItsMessages_data()
{
    QTest::addColumn<bool>("nameMode");
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<int>("dialogsShown");
    QTest::addColumn<QString>("message");
    for (const bool nameMode : {false, true}) {
        const char *window = nameMode ? "names: " : "photos: ";
        // With the template missing, the export stops before any dialog; when the dialog is
        // cancelled, exactly one dialog was shown.
        QTest::addRow("%stemplate missing", window)
            << nameMode << false << 0 << "Export Template not found.xls,make sure that the integrity of the system";
        QTest::addRow("%sdialog cancelled", window) << nameMode << true << 1 << "Can not select the save location";
    }
}

void WinnersWindowsTest::exportStopsWithItsMessages()
{
    QFETCH(bool, nameMode);
    QFETCH(bool, withTemplate);
    QFETCH(int, dialogsShown);
    QFETCH(QString, message);
    WinnersFolder folder(true, withTemplate);
    MessageRecorder messages;
    DialogRecorder dialogs;
    OpenRecorder opener;
    // The folder's entries, hidden ones included, are listed before the click; an identical
    // listing afterwards shows that a stopped export leaves no file behind.
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ClickExport(nameMode);
    QCOMPARE(messages.texts(), QStringList({message}));
    // Both stopping messages are Plain boxes, unlike the Information box shown after a successful
    // export.
    QCOMPARE(messages.requests()[0].kind, MessageBoxes::Kind::Plain);
    QCOMPARE(dialogs.requests().size(), dialogsShown);
    QVERIFY(opener.opened.isEmpty());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

void WinnersWindowsTest::failedExportNamesFileAndReasonAndOpensNothing_data()
{
    QTest::addColumn<bool>("withLibrary");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    // A target inside folders that do not exist must give "cannot write in"; a missing library
    // must give "could not be loaded".
    QTest::newRow("folder missing") << true << "no/such/folder/winners.xlsx" << "cannot write in";
    QTest::newRow("library missing") << false << "winners.xlsx" << "could not be loaded";
}

void WinnersWindowsTest::failedExportNamesFileAndReasonAndOpensNothing()
{
    QFETCH(bool, withLibrary);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    WinnersFolder folder(withLibrary);
    folder.sql(QStringLiteral("insert into photo(xm,filename,class) values('Ann','/p/a.jpg','First')"));
    MessageRecorder messages;
    DialogRecorder dialogs;
    OpenRecorder opener;
    dialogs.answerPath(folder.file(target));
    TForm2 window;
    window.ExportButton->click();
    QCOMPARE(messages.texts().size(), 1);
    // The message must begin with the target path exactly as it was given, then contain the
    // reason. Its full text is printed on failure.
    QVERIFY2(messages.texts()[0].startsWith(QStringLiteral("The winners could not be exported to %1.").arg(folder.file(target))),
             qPrintable(messages.texts()[0]));
    QVERIFY2(messages.texts()[0].contains(reason), qPrintable(messages.texts()[0]));
    QVERIFY(opener.opened.isEmpty());
    // A failed export opens nothing and leaves no file at the target.
    QVERIFY(!QFile::exists(folder.file(target)));
}

QTEST_MAIN(WinnersWindowsTest)
#include "test_winnerswindows.moc"

// The "Draw journal" window against a real database: the entries and the chain line it shows,
// the menu and winners windows that open it, journals it cannot read, and its print through
// the real reporting library, read back from PDF.
#include "data/JournalAppend.h"
#include "data/JournalAudit.h"
#include "journal/JournalWindow.h"
#include "support/DrawData.h"
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"
#include "support/ModalWindow.h"
#include "support/OwnConnection.h"
#include "support/PdfPages.h"
#include "winners/TForm2.h"
#include "winners/TFormMDWZ.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// What one opening of the window showed.
struct Shown
{
    // Each model row becomes a list of its cells' display texts, in column order.
    QList<QStringList> rows;
    QString chain;
    bool printable = false;
};

// Copies what the window shows into a plain value: every cell of the Entries model, the chain
// label's text and whether the print button is enabled. This lets the checks run after the modal
// window has gone.
Shown read(const JournalWindow &window)
{
    Shown shown;
    const QStandardItemModel *model = window.Entries;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->index(row, column).data().toString());
        shown.rows.append(cells);
    }
    shown.chain = window.ChainLabel->text();
    shown.printable = window.PrintButton->isEnabled();
    return shown;
}

// Runs open, which shows the journal window modally, and reads the window it showed.
Shown openedBy(const std::function<void()> &open)
{
    Shown shown;
    bool seen = false;
    // The handler gets the modal widget while it is up. If a QVERIFY in it fails, the handler
    // returns early and leaves seen false.
    onModal([&](QWidget *modal) {
        auto *window = qobject_cast<JournalWindow *>(modal);
        QVERIFY(window);
        // A visible chain label and a non-null grab show that the window was actually laid out and
        // painted, not just constructed.
        QVERIFY(window->ChainLabel->isVisible());
        QVERIFY(!window->grab().isNull());
        shown = read(*window);
        seen = true;
    });
    open();
    // This covers a handler that never ran and one that stopped at a failed check. The whole run
    // is aborted rather than going on to compare an empty Shown.
    if (!seen)
        qFatal("the journal window did not open");
    return shown;
}

QAction *journalAction(const TForm1 *form)
{
    // The action is looked up by its object name among the Options menu's actions. If it is
    // missing, qFatal ends the process, so no return follows the loop.
    for (QAction *action : Find(form).OptionsMenu()->actions()) {
        if (action->objectName() == QLatin1String("ActionJournal"))
            return action;
    }
    qFatal("the Options menu has no ActionJournal");
}

QPushButton *journalButton(const QWidget *window)
{
    // Matches the button's text exactly, including the & that marks the mnemonic.
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Draw &journal"))
            return button;
    }
    qFatal("the window has no Draw journal button");
}

// One name draw of the first grade by keyboard, as the operator makes it: Enter clears the
// screen, Space starts the roll, one tick shows the names, Space draws them.
QStringList drawByKeyboard(FormFixture &f)
{
    QTest::keyClick(f.form, Qt::Key_Return);
    QTest::keyClick(f.form, Qt::Key_Space);
    tick(f.form);
    // The names are read after one tick and before the second Space, so they are the names on
    // screen when the draw is made.
    const QStringList shown = shownLines(f.form);
    QTest::keyClick(f.form, Qt::Key_Space);
    return shown;
}

QList<JournalEntry> stored(const FormFixture &f)
{
    // Opens its own connection to the fixture's db.MDB and calls value() on the read. The caller
    // relies on the journal being readable.
    OwnConnection c(f.folder.file(QStringLiteral("db.MDB")));
    return ReadJournal(c.db()).value().entries;
}

// Appends draw entries straight to the journal, as many draws would have: entry n names
// "Winner n" and "Runner n".
void appendDraws(const FormFixture &f, int count)
{
    OwnConnection c(f.folder.file(QStringLiteral("db.MDB")));
    // All appended entries are committed together.
    c.db().transaction();
    for (int n = 1; n <= count; ++n) {
        JournalEntry entry;
        entry.kind = JournalKind::Draw;
        entry.mode = JournalMode::Names;
        entry.grade = QStringLiteral("First Prize");
        // The pool counts down from 1000, so entry 3 has pool 997. Its winners have ids 3 and 1003
        // and the names "Winner 3" and "Runner 3", with the third field left empty.
        entry.pool = 1000 - n;
        entry.winners = {{n, QStringLiteral("Winner %1").arg(n), QString()},
                         {1000 + n, QStringLiteral("Runner %1").arg(n), QString()}};
        AppendJournalEntry(c.db(), entry);
    }
    c.db().commit();
}

}

class JournalWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsEveryEntryWhereverItIsOpened_data();
    void listsEveryEntryWhereverItIsOpened();
    void journalThatCannotBeReadSaysWhy_data();
    void journalThatCannotBeReadSaysWhy();
    void openedDuringARollThenAfterADraw();
    void printHoldsEveryEntryAndTheLastHashOnEveryPage_data();
    void printHoldsEveryEntryAndTheLastHashOnEveryPage();
};

// Each row names the way the journal window is opened: the Options menu, or the button on either
// winners window.
void JournalWindowTest::listsEveryEntryWhereverItIsOpened_data()
{
    QTest::addColumn<QString>("opener");
    QTest::newRow("Options menu") << QStringLiteral("menu");
    QTest::newRow("photo winners window") << QStringLiteral("photo winners");
    QTest::newRow("name winners window") << QStringLiteral("name winners");
}

void JournalWindowTest::listsEveryEntryWhereverItIsOpened()
{
    QFETCH(QString, opener);
    FormFixture f(DrawSettings(1));
    addNames(f, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")});
    f.show();
    // Two winners are drawn from three names, which the check on the returned names confirms.
    Find(f.form).RxSpinEdit1()->setValue(2);
    const QStringList winners = drawByKeyboard(f);
    QCOMPARE(winners.size(), 2);
    {
        // A fourth name, Dee, is inserted and an import entry is appended through a separate
        // connection. The journal then holds one draw entry followed by one import entry.
        OwnConnection c(f.folder.file(QStringLiteral("db.MDB")));
        c.db().transaction();
        c.run(QStringLiteral("insert into wz(wz) values('Dee')"));
        AppendParticipantsEntry(c.db(), JournalKind::Import, JournalMode::Names);
        c.db().commit();
    }
    const QList<JournalEntry> entries = stored(f);
    QCOMPARE(entries.size(), 2);

    Shown shown;
    if (opener == QLatin1String("menu")) {
        shown = openedBy([&] { journalAction(f.form)->trigger(); });
    } else {
        // Both winners windows are built with the main form as parent. The unique_ptr deletes the
        // window at the end of the branch.
        std::unique_ptr<QDialog> winnersWindow;
        if (opener == QLatin1String("photo winners"))
            winnersWindow = std::make_unique<TForm2>(f.form);
        else
            winnersWindow = std::make_unique<TFormMDWZ>(f.form);
        shown = openedBy([&] { journalButton(winnersWindow.get())->click(); });
    }

    // The stored local time uses a 'T' between date and time, while the window shows a space
    // there.
    const QString time0 = QString(entries[0].local).replace(QLatin1Char('T'), QLatin1Char(' '));
    const QString time1 = QString(entries[1].local).replace(QLatin1Char('T'), QLatin1Char(' '));
    // The columns are number, time, kind, mode, grade, pool, winners and the first 16 characters
    // of the hash. The draw's pool is 3 (Ann, Bob and Cy). The import's pool is 4 once Dee is
    // added, and its grade and winners cells are empty.
    QCOMPARE(shown.rows,
             (QList<QStringList>{{"1", time0, "draw", "names", "First Prize", "3", winners.join(QStringLiteral(", ")),
                                  entries[0].hash.left(16)},
                                 {"2", time1, "import", "names", "", "4", "", entries[1].hash.left(16)}}));
    // The chain line gives the full hash of the last entry, not the 16-character prefix shown in
    // the table.
    QCOMPARE(shown.chain, QStringLiteral("2 entries, chain intact. Last hash: %1").arg(entries[1].hash));
    QVERIFY(shown.printable);
    QVERIFY(f.messages.texts().isEmpty());
}

void JournalWindowTest::journalThatCannotBeReadSaysWhy_data()
{
    // Each row gives a SQL statement that damages the journal, the number of rows still shown, the
    // first row's winners cell and the exact chain line.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("winners");
    QTest::addColumn<QString>("chain");
    // With no journal table, no rows are shown and the print button stays disabled.
    QTest::newRow("file older than the journal")
        << QStringLiteral("drop table journal") << 0 << QString()
        << QStringLiteral("The draw journal cannot be shown. The database has no draw journal.");
    // The winners JSON is cut short, so the row is still listed but its winners cell reads
    // "(cannot be read)" and the hash check reports why.
    QTest::newRow("winners column damaged")
        << QStringLiteral("update journal set winners = '[{\"id\":' where seq = 1") << 1 << QStringLiteral("(cannot be read)")
        << QStringLiteral("The chain is broken: Entry 1 does not match its hash: its winners cannot be read.");
    // Only the grade is changed, so the winners still read as Ann but the entry no longer matches
    // its hash.
    QTest::newRow("grade altered")
        << QStringLiteral("update journal set grade = 'Grand Prize' where seq = 1") << 1 << QStringLiteral("Ann")
        << QStringLiteral("The chain is broken: Entry 1 does not match its hash.");
}

void JournalWindowTest::journalThatCannotBeReadSaysWhy()
{
    QFETCH(QString, damage);
    QFETCH(int, rows);
    QFETCH(QString, winners);
    QFETCH(QString, chain);
    FormFixture f(DrawSettings(1));
    addNames(f, {QStringLiteral("Ann")});
    f.show();
    Find(f.form).RxSpinEdit1()->setValue(1);
    drawByKeyboard(f);
    // The trigger is dropped before the damage statement runs, so the damage runs with it gone.
    f.folder.sql(QStringLiteral("drop trigger journal_no_update"));
    f.folder.sql(damage);

    const Shown shown = openedBy([&] { journalAction(f.form)->trigger(); });

    QCOMPARE(shown.rows.size(), rows);
    if (rows > 0)
        QCOMPARE(shown.rows[0][6], winners);
    QCOMPARE(shown.chain, chain);
    // The print button is enabled exactly when at least one row is shown.
    QCOMPARE(shown.printable, rows > 0);
    QVERIFY(f.messages.texts().isEmpty());
}

// The window opened while the names roll stops the roll, which records nothing; a draw made
// after it is closed is in the window when it opens again.
void JournalWindowTest::openedDuringARollThenAfterADraw()
{
    FormFixture f(DrawSettings(1));
    addNames(f, {QStringLiteral("Ann"), QStringLiteral("Bob")});
    f.show();
    Find(f.form).RxSpinEdit1()->setValue(1);
    QTest::keyClick(f.form, Qt::Key_Return);
    QTest::keyClick(f.form, Qt::Key_Space);
    tick(f.form);
    // The roll timer is running when the journal is opened.
    QVERIFY(Find(f.form).Timer1()->isActive());

    const Shown during = openedBy([&] { journalAction(f.form)->trigger(); });
    QVERIFY(during.rows.isEmpty());
    QCOMPARE(during.chain, QStringLiteral("0 entries, chain intact."));
    // Opening the journal stops the roll, and no entry is stored for it.
    QVERIFY(!Find(f.form).Timer1()->isActive());
    QVERIFY(stored(f).isEmpty());

    const QStringList winners = drawByKeyboard(f);
    const Shown after = openedBy([&] { journalAction(f.form)->trigger(); });
    QCOMPARE(after.rows.size(), 1);
    QCOMPARE(after.rows[0][2], QStringLiteral("draw"));
    QCOMPARE(after.rows[0][6], winners.join(QStringLiteral(", ")));
    // The label keeps the plural "entries" even for a count of one.
    QCOMPARE(after.chain, QStringLiteral("1 entries, chain intact. Last hash: %1").arg(stored(f).last().hash));
}

void JournalWindowTest::printHoldsEveryEntryAndTheLastHashOnEveryPage_data()
{
    QTest::addColumn<int>("entries");
    // 120 entries are enough to run over more than one page. The empty journal must still print a
    // single page.
    QTest::newRow("journal over several pages") << 120;
    QTest::newRow("empty journal") << 0;
}

// The print goes through the library's preview; the pages it paints are printed to PDF as the
// print dialog would, and read back.
void JournalWindowTest::printHoldsEveryEntryAndTheLastHashOnEveryPage()
{
    QFETCH(int, entries);
    FormFixture f(DrawSettings(1));
    // The reporting library is copied into the program folder so that the print goes through it.
    f.folder.copyShipped(QStringLiteral("libdemo.so"));
    appendDraws(f, entries);
    // The expected footer: with 120 entries it names entry 120 and its full hash; with none it
    // says the journal is empty.
    const QString footer = entries > 0
                               ? QStringLiteral("Last hash (entry %1): %2").arg(entries).arg(stored(f).last().hash)
                               : QStringLiteral("Last hash: none, the journal is empty");
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("journal.pdf"));
    QString previewTitle;

    // The window is built directly, without the menu, and its print button is clicked.
    JournalWindow window(f.form);
    onModal([&](QWidget *modal) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(modal);
        QVERIFY(preview);
        previewTitle = preview->windowTitle();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The page size is fixed to A4 so the page count does not depend on the printer's default
        // size.
        printer.setPageSize(QPageSize(QPageSize::A4));
        Q_EMIT preview->paintRequested(&printer);
    });
    window.PrintButton->click();

    QCOMPARE(previewTitle, QStringLiteral("Draw journal"));
    QVERIFY(f.messages.texts().isEmpty());
    const QStringList pages = PdfPages(pdf);
    // The page count is printed if the check fails.
    QVERIFY2(entries > 0 ? pages.size() > 1 : pages.size() == 1, qPrintable(QString::number(pages.size())));
    QVERIFY(pages[0].contains(QStringLiteral("Draw journal")));
    // next is the number of the first entry not yet found. Each page must continue from where the
    // previous page stopped, so the entries appear in order across pages.
    int next = 1;
    for (const QString &page : pages) {
        QVERIFY2(page.contains(footer), qPrintable(page));
        // Every page repeats the column headings, with any whitespace between them as text
        // extraction leaves it.
        QVERIFY(page.contains(QRegularExpression(QStringLiteral("number\\s+time\\s+kind\\s+mode\\s+grade\\s+pool\\s+winners\\s+hash"))));
        // The entries follow on from the page before, each with its winners joined.
        while (next <= entries && page.contains(QStringLiteral("Winner %1, Runner %1").arg(next)))
            ++next;
    }
    // All entries were found in order: with 120 entries next ends at 121, and with none it stays
    // at 1.
    QCOMPARE(next, entries + 1);
}

QTEST_MAIN(JournalWindowTest)
#include "test_journalwindow.moc"

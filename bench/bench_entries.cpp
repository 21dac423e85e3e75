// How long the Name or Number page takes: generating 10 001 entries (goal 0.3 s), importing a
// 100 000-line names file (goal 1 s), importing a 1 000 000-line names file and the same file
// again, when every line is in the list already (goal 10 s each), and opening the dialog on
// that page with 100 000 entries in the database (goal 0.3 s).
#include "support/FormFixture.h"

#include "entries/NamePage.h"
#include "settings/dialog/TForm3.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

// QtTest runs each private slot as one test function, in declaration order, and each builds its
// own fixture.
class EntriesBenchmark : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void generateTenThousandAndOne();
    void importHundredThousandLines();
    void importMillionLinesTwice();
    void openOnTheNamePageWithAHundredThousandEntries();
};

namespace {

// Only prints the time next to its goal; missing the goal does not fail the test.
void report(const char *what, qint64 nanoseconds, double goalSeconds)
{
    const double seconds = nanoseconds / 1e9;
    qInfo("%s: %.3f s (goal %.1f s)", what, seconds, goalSeconds);
}

// Each line is "Participant <i> 张" ending in CR LF, and the whole text is built in memory before
// one write. A failed open or a short write aborts the run.
void writeNamesFile(const QString &path, int lines)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "Participant " + QByteArray::number(i) + " 张\r\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Runs the import from the click to the closing message, as the operator waits for it.
qint64 timedImport(NamePage &page)
{
    QElapsedTimer timer;
    timer.start();
    page.bsSkinButton3->click();
    // qWaitFor keeps processing events while it polls, so the import can run. It gives up after
    // 600 000 ms, ten minutes, and aborts the run.
    if (!QTest::qWaitFor([&] { return !page.ImportRunning(); }, 600000))
        qFatal("the import did not end");
    return timer.nsecsElapsed();
}

}

// The range 1 to 10001 inclusive yields the 10 001 entries that the count check below expects.
void EntriesBenchmark::generateTenThousandAndOne()
{
    FormFixture fixture(DrawSettings(1));
    TForm3 dialog(new FakePlayer);
    NamePage &page = *dialog.Names;
    page.bsSkinEditQz->setText(QStringLiteral("T"));
    page.bsSkinNumericEdit1->setValue(1);
    page.bsSkinNumericEdit2->setValue(10001);
    QElapsedTimer timer;
    timer.start();
    page.bsSkinButton2->click();
    report("generation of 10 001 entries", timer.nsecsElapsed(), 0.3);
    QCOMPARE(fixture.messages.texts(), QStringList{QStringLiteral("Complete!")});
    QCOMPARE(fixture.folder.scalar(QStringLiteral("select count(*) from wz")).toInt(), 10001);
}

void EntriesBenchmark::importHundredThousandLines()
{
    FormFixture fixture(DrawSettings(1));
    const QString path = fixture.folder.file(QStringLiteral("names.txt"));
    writeNamesFile(path, 100000);

    TForm3 dialog(new FakePlayer);
    NamePage &page = *dialog.Names;
    page.bsSkinEditMd->setText(path);
    // Timed from the click until ImportRunning turns false, and then one message starting
    // "Success!" and 100 000 rows are required.
    report("text import of 100 000 lines", timedImport(page), 1.0);
    QCOMPARE(fixture.messages.texts().size(), 1);
    QVERIFY(fixture.messages.texts().constFirst().startsWith(QStringLiteral("Success!")));
    QCOMPARE(fixture.folder.scalar(QStringLiteral("select count(*) from wz")).toInt(), 100000);
}

void EntriesBenchmark::importMillionLinesTwice()
{
    FormFixture fixture(DrawSettings(1));
    const QString path = fixture.folder.file(QStringLiteral("names.txt"));
    writeNamesFile(path, 1000000);

    TForm3 dialog(new FakePlayer);
    NamePage &page = *dialog.Names;
    page.bsSkinEditMd->setText(path);
    report("text import of 1 000 000 lines", timedImport(page), 10.0);
    // The second import reads the same file into a list that already holds every line; only the
    // total of two messages is checked.
    report("the same 1 000 000 lines again", timedImport(page), 10.0);
    qInfo("%s", qPrintable(fixture.messages.texts().join(QStringLiteral(" | "))));
    QCOMPARE(fixture.messages.texts().size(), 2);
}

void EntriesBenchmark::openOnTheNamePageWithAHundredThousandEntries()
{
    FormFixture fixture(DrawSettings(1));
    QString entries;
    // 100 000 separate inserts, sent as one batch inside a single transaction.
    for (int i = 0; i < 100000; ++i)
        entries += QStringLiteral("insert into wz(wz) values('Ticket %1');").arg(i);
    fixture.folder.sql(QStringLiteral("begin;") + entries + QStringLiteral("commit;"));

    QElapsedTimer timer;
    // The timer starts before the dialog is built, so construction counts toward "dialog open".
    timer.start();
    TForm3 dialog(new FakePlayer);
    dialog.show();
    QCoreApplication::processEvents();
    report("dialog open", timer.nsecsElapsed(), 0.3);
    timer.restart();
    dialog.bsSkinPageControl1->setCurrentWidget(dialog.Names);
    QCoreApplication::processEvents();
    report("Name or Number page shown", timer.nsecsElapsed(), 0.3);
    QVERIFY(dialog.Names->EntryViewOpen());
}

QTEST_MAIN(EntriesBenchmark)
#include "bench_entries.moc"

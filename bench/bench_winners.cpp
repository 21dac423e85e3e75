// The winners list at show size: exporting a thousand photo winners with their pictures
// (goal: 5 s), opening the print preview of ten thousand name winners (goal: 2 s), and
// opening either winners window over ten thousand winners (goal: 0.3 s). Prints its figures.
#include "common/Uglobal.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "support/DialogRecorder.h"
#include "support/MessageRecorder.h"
#include "support/ProgramFolder.h"
#include "winners/TForm2.h"
#include "winners/TFormMDWZ.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdio>

namespace {

// Prints the time beside its goal with no verdict, and flushes so each figure shows at once.
void Report(const char *what, qint64 milliseconds, qint64 goal)
{
    std::printf("%-52s %7lld ms (goal %lld ms)\n", what, static_cast<long long>(milliseconds),
                static_cast<long long>(goal));
    std::fflush(stdout);
}

// A program folder with the library and the template, as the build lays it out.
void LayOut(ProgramFolder &folder)
{
    // Sets the global AppFolder to this folder, so each test calls this before building a winners
    // window.
    folder.copyShipped(QStringLiteral("libdemo.so"));
    folder.copyShipped(QStringLiteral("md.xls"));
    AppFolder = folder.path();
}

void InsertRows(ProgramFolder &folder, const QString &head, const QStringList &values)
{
    // Sends the values in batches of 500 tuples per insert, so 1 000 rows take 2 statements and 10
    // 000 take 20.
    for (int start = 0; start < values.size(); start += 500)
        folder.sql(head + values.mid(start, 500).join(QLatin1Char(',')));
}

}

class WinnersBenchmark : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exportThousandPhotoWinners();
    void previewTenThousandNameWinners();
    void openWindowsOverTenThousandWinners();
};

void WinnersBenchmark::exportThousandPhotoWinners()
{
    ProgramFolder folder;
    LayOut(folder);
    QStringList rows;
    for (int i = 0; i < 1000; ++i) {
        // Working copies as the import makes them: 640 pixels wide, each its own picture.
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i % 360, 120, 200));
        QPainter painter(&photo);
        painter.setBrush(QColor::fromHsv((i * 7) % 360, 200, 150));
        painter.drawEllipse(100 + i % 50, 60, 400, 360);
        painter.drawText(20, 40, QStringLiteral("Participant %1").arg(i));
        painter.end();
        const QString file = folder.file(QStringLiteral("p%1.jpg").arg(i));
        photo.save(file, "JPEG", 85);
        // Grades cycle through 0 to 4, one per i % 5.
        rows.append(QStringLiteral("('Person %1','%2','Grade %3')").arg(i).arg(file).arg(i % 5));
    }
    InsertRows(folder, QStringLiteral("insert into photo(xm,filename,class) values "), rows);

    MessageRecorder messages;
    DialogRecorder dialogs;
    // The opener is replaced by one that reports success and opens nothing, and it is restored
    // after the timing.
    Shell::setOpener([](const QUrl &) { return true; });
    const QString target = folder.file(QStringLiteral("winners.xlsx"));
    // The recorded dialogs answer the save question with target, so the export writes there
    // without a person choosing.
    dialogs.answerPath(target);
    TForm2 window;
    QElapsedTimer clock;
    clock.start();
    // Only the time until click returns is counted, and the one message checked below shows the
    // export had finished by then.
    window.ExportButton->click();
    Report("export of 1 000 photo winners with pictures", clock.elapsed(), 5000);
    Shell::setOpener({});
    // The one box is the note of where the workbook went.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("The winners were exported to %1").arg(target)});
    std::printf("%-52s %7lld KiB\n", "workbook size", static_cast<long long>(QFileInfo(target).size() / 1024));
}

void WinnersBenchmark::previewTenThousandNameWinners()
{
    ProgramFolder folder;
    LayOut(folder);
    QStringList rows;
    for (int i = 0; i < 10000; ++i)
        rows.append(QStringLiteral("('Ticket %1 of the evening draw','Grade %2')").arg(i, 5, 10, QLatin1Char('0')).arg(i % 8));
    InsertRows(folder, QStringLiteral("insert into wz(wz,prize) values "), rows);

    MessageRecorder messages;
    TFormMDWZ window;
    QElapsedTimer clock;
    // This stays -1 if no preview dialog ever appears, and that is what gets reported.
    qint64 shown = -1;
    int pages = 0;
    auto *poll = new QTimer(this);
    // The modal preview runs its own event loop inside click, and this 5 ms poll fires within it.
    // It reads the page count, stamps the time and closes the dialog, which lets click return.
    connect(poll, &QTimer::timeout, this, [&] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        pages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
        shown = clock.elapsed();
        poll->stop();
        preview->close();
    });
    poll->start(5);
    clock.start();
    window.PrintButton->click();
    // Deleted once click has returned, since the poll has no more use.
    delete poll;
    Report("print preview of 10 000 name winners", shown, 2000);
    std::printf("%-52s %7d\n", "pages", pages);
    QVERIFY(messages.texts().isEmpty());
}

void WinnersBenchmark::openWindowsOverTenThousandWinners()
{
    ProgramFolder folder;
    LayOut(folder);
    QStringList photos;
    QStringList names;
    for (int i = 0; i < 10000; ++i) {
        // Every filename points to a folder that does not exist, so only the open time of the list
        // is measured.
        photos.append(QStringLiteral("('Person %1','/nowhere/p%1.jpg','Grade %2')").arg(i).arg(i % 8));
        names.append(QStringLiteral("('Ticket %1','Grade %2')").arg(i).arg(i % 8));
    }
    InsertRows(folder, QStringLiteral("insert into photo(xm,filename,class) values "), photos);
    InsertRows(folder, QStringLiteral("insert into wz(wz,prize) values "), names);

    QElapsedTimer clock;
    clock.start();
    {
        TForm2 window;
        window.show();
        // The figure includes the wait until the window is exposed, not just its construction.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Report("open the photo winners window, 10 000 winners", clock.elapsed(), 300);
    }
    clock.restart();
    {
        TFormMDWZ window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Report("open the name winners window, 10 000 winners", clock.elapsed(), 300);
    }
}

QTEST_MAIN(WinnersBenchmark)
#include "bench_winners.moc"

// The reporting library through its exported functions: printed reports read back from PDF,
// workbooks read back from their parts.
#include "demo.h"
#include "support/PdfPages.h"
#include "support/PictureFiles.h"
#include "support/ProgramFolder.h"
#include "support/WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// The aliases name and class become the column headers of the report.
const QString NameStatement =
    QStringLiteral("select wz as name,prize as class from wz where prize is not null order by prize");
const QString PhotoStatement =
    QStringLiteral("select class,xm as name,filename from photo where class is not null order by class");

QByteArray Utf8(const QString &text)
{
    // The library takes UTF-8 char pointers. Each temporary QByteArray lives until the end of the
    // full expression, so constData() stays valid for the whole call.
    return text.toUtf8();
}

int Print(const QString &connection, const QString &statement, const QString &title, const QString &pdf)
{
    // The tests expect 0 on success and -1 on failure, with the reason then in DemoLastError.
    return AnyReportToPdf(Utf8(connection).constData(), Utf8(statement).constData(), Utf8(title).constData(),
                          Utf8(pdf).constData());
}

// The six options are passed in order. From the layout test: the first two shift the table down
// and right, the third drops the header, the fourth turns pictures on, and the last two set the
// thumbnail size.
int Export(const QString &connection, const QString &statement, const QString &templatePath, const QString &target,
           std::array<int, 6> options = {0, 0, 0, 1, 0, 0})
{
    return ExcelReport(Utf8(connection).constData(), Utf8(statement).constData(), Utf8(templatePath).constData(),
                       "Sheet1", Utf8(target).constData(), "Sheet1", options[0], options[1], options[2],
                       options[3], options[4], options[5]);
}

// The connection string as the program hands it over: the URI of its read-write connection.
QString ProgramConnection(const ProgramFolder &folder)
{
    // An SQLite file URI that asks for read-write access. Other tests pass the plain path, so the
    // library accepts both forms.
    return QUrl::fromLocalFile(folder.file(QStringLiteral("db.MDB"))).toString() + QStringLiteral("?mode=rw");
}

}

class ReportLibraryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void printedReportHoldsTitleHeadersAndEveryRowInPageOrder();
    void printedReportOfNoRowsHasTitleAndHeaders();
    void longColumnLeavesTheShortOnesWhole();
    void footerStandsOnEveryPageAboveItsNumber();
    void printFailuresNameTheirReason_data();
    void printFailuresNameTheirReason();
    void workbookHoldsSheetHeaderRowsAndOnePicturePerPictureFile();
    void picturesStandUprightAndSmall();
    void layoutArgumentsPlaceTheTable_data();
    void layoutArgumentsPlaceTheTable();
    void exportFailuresLeaveNoFileBehind_data();
    void exportFailuresLeaveNoFileBehind();
    void connectionIsReadOnly();
};

void ReportLibraryTest::printedReportHoldsTitleHeadersAndEveryRowInPageOrder()
{
    ProgramFolder folder;
    QStringList names;
    QString inserts;
    // 150 rows fill at least three pages, and the Chinese name at index 7 goes through the same
    // pages.
    for (int i = 0; i < 150; ++i) {
        // The names are zero-padded to three digits so that no name contains another: Winner1
        // would be found inside Winner10, while Winner001 is not found inside Winner010.
        const QString name = i == 7 ? QStringLiteral("张三丰") : QStringLiteral("Winner%1").arg(i, 3, 10, QLatin1Char('0'));
        names.append(name);
        // Every row has the same prize, so the test expects the rows in the order they were
        // inserted.
        inserts += QStringLiteral("insert into wz(wz,prize) values('%1','Grand');").arg(name);
    }
    folder.sql(inserts);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("report.pdf"));

    QCOMPARE(Print(ProgramConnection(folder), NameStatement, QStringLiteral("Winners"), pdf), 0);
    QCOMPARE(QString::fromUtf8(DemoLastError()), QString());

    const QStringList pages = PdfPages(pdf);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    QVERIFY(pages[0].contains(QStringLiteral("Winners")));
    QVERIFY(pages[0].contains(QStringLiteral("Printed")));
    int next = 0;
    for (int page = 0; page < pages.size(); ++page) {
        const QString &text = pages[page];
        // Every page repeats the header row, with name and class separated only by whitespace.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\bname\\s+class\\b"))), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages.size())));
        // The rows of a page follow on from the page before, in the statement's order.
        while (next < names.size() && text.contains(names[next]))
            ++next;
        for (int later = next; later < names.size(); ++later)
            QVERIFY2(!text.contains(names[later]), qPrintable(names[later]));
    }
    // Every name was seen, in order, somewhere in the report.
    QCOMPARE(next, names.size());
}

void ReportLibraryTest::printedReportOfNoRowsHasTitleAndHeaders()
{
    ProgramFolder folder;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("empty.pdf"));
    // The plain file path is given here instead of the URI; an empty result still makes one page
    // with the title and headers.
    QCOMPARE(Print(folder.file(QStringLiteral("db.MDB")), NameStatement, QStringLiteral("Winners"), pdf), 0);
    const QStringList pages = PdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QStringLiteral("Winners")));
    QVERIFY(pages[0].contains(QStringLiteral("name")));
    QVERIFY(pages[0].contains(QStringLiteral("Page 1 of 1")));
}

// A column of very long texts (the winners of a big batch) wraps in what the short columns
// leave; a date, a grade and a hash beside it stay whole on one line.
void ReportLibraryTest::longColumnLeavesTheShortOnesWhole()
{
    ProgramFolder folder;
    QStringList guests;
    for (int i = 1; i <= 60; ++i)
        guests.append(QStringLiteral("Guest %1").arg(i, 3, 10, QLatin1Char('0')));
    // One row whose winners text joins 60 guests with commas, and whose prize holds a
    // date-and-time text.
    folder.sql(QStringLiteral("insert into wz(wz,prize) values('%1','2026-12-13 20:46:40')").arg(guests.join(QStringLiteral(", "))));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("long.pdf"));
    QCOMPARE(Print(ProgramConnection(folder), QStringLiteral("select 1 as number, prize as time, 'draw' as kind, 'names' as mode, 'Thirty' as grade,"
                                                           " 300 as pool, wz as winners, '55d838e72477b948' as hash from wz"),
                   QStringLiteral("Draw journal"), pdf),
             0);
    const QStringList pages = PdfPages(pdf);
    // Everything fits on one page; the short values must appear unbroken, and Guest 060 proves the
    // long text was wrapped rather than cut.
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages[0].contains(QStringLiteral("2026-12-13 20:46:40")), qPrintable(pages[0]));
    QVERIFY2(pages[0].contains(QStringLiteral("Thirty")), qPrintable(pages[0]));
    QVERIFY2(pages[0].contains(QStringLiteral("55d838e72477b948")), qPrintable(pages[0]));
    QVERIFY(pages[0].contains(QStringLiteral("Guest 060")));
}

void ReportLibraryTest::footerStandsOnEveryPageAboveItsNumber()
{
    ProgramFolder folder;
    QString inserts;
    for (int i = 0; i < 150; ++i)
        inserts += QStringLiteral("insert into wz(wz,prize) values('Winner%1','Grand');").arg(i, 3, 10, QLatin1Char('0'));
    folder.sql(inserts);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("footer.pdf"));
    // Letters a font would join, as "ff" and "fi", must come off the PDF as they went in.
    const QString footer = QStringLiteral("Last hash (entry 150) fi: ") + QStringLiteral("0ff1").repeated(16);
    QCOMPARE(FooterReportToPdf(Utf8(ProgramConnection(folder)).constData(), Utf8(NameStatement).constData(), "Winners",
                               Utf8(footer).constData(), Utf8(pdf).constData()),
             0);

    const QStringList pages = PdfPages(pdf);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    for (int page = 0; page < pages.size(); ++page) {
        const QString &text = pages[page];
        // On each page the footer must come before the page number, and the last "Winner" row must
        // come before the footer.
        const qsizetype footerAt = text.indexOf(footer);
        QVERIFY2(footerAt >= 0, qPrintable(text));
        QVERIFY(footerAt < text.indexOf(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages.size())));
        // The footer's room is kept free: no row runs into it.
        QVERIFY(text.lastIndexOf(QStringLiteral("Winner")) < footerAt);
    }
    // The last row, Winner149, ends up on the last page.
    QVERIFY(pages.last().contains(QStringLiteral("Winner149")));
}

void ReportLibraryTest::printFailuresNameTheirReason_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QString>("reason");
    QTest::newRow("statement fails") << "db.MDB" << "select nothing from nowhere" << "out.pdf" << "statement failed";
    QTest::newRow("no database") << "missing.MDB" << NameStatement << "out.pdf" << "cannot open the database";
    QTest::newRow("file not writable") << "db.MDB" << NameStatement << "no/such/folder/out.pdf" << "cannot write";
}

void ReportLibraryTest::printFailuresNameTheirReason()
{
    QFETCH(QString, database);
    QFETCH(QString, statement);
    QFETCH(QString, pdf);
    QFETCH(QString, reason);
    ProgramFolder folder;
    // Each failure returns -1, names its reason, and leaves no PDF file behind.
    QCOMPARE(Print(folder.file(database), statement, QStringLiteral("Winners"), folder.file(pdf)), -1);
    QVERIFY2(QString::fromUtf8(DemoLastError()).contains(reason), DemoLastError());
    QVERIFY(!QFile::exists(folder.file(pdf)));
}

void ReportLibraryTest::workbookHoldsSheetHeaderRowsAndOnePicturePerPictureFile()
{
    ProgramFolder folder;
    folder.copyShipped(QStringLiteral("md.xls"));
    WritePicture(folder.file(QStringLiteral("ann.jpg")), QSize(640, 480), Qt::red);
    WritePicture(folder.file(QStringLiteral("cy.jpg")), QSize(640, 480), Qt::blue);
    // Four photos: Ann (Second) with a picture file, Bob (First) whose file does not exist, Cy
    // with an empty class, and Dee with a null class, which the statement leaves out. Ordered by
    // class, '' sorts before First and First before Second, so the rows come out as Cy, Bob, Ann.
    folder.sql(QStringLiteral(
                   "insert into photo(xm,filename,class) values('Ann','%1ann.jpg','Second');"
                   "insert into photo(xm,filename,class) values('Bob','%1gone.jpg','First');"
                   "insert into photo(xm,filename,class) values('Cy','%1cy.jpg','');"
                   "insert into photo(xm,filename,class) values('Dee','%1ann.jpg',null)")
                   .arg(folder.path()));
    const QString target = folder.file(QStringLiteral("winners.xlsx"));

    QCOMPARE(Export(ProgramConnection(folder), PhotoStatement, folder.file(QStringLiteral("md.xls")), target), 0);

    const WorkbookContent book = ReadWorkbook(target);
    QVERIFY(book.valid);
    QCOMPARE(book.sheetNames, QStringList({QStringLiteral("Sheet1")}));
    QCOMPARE(book.row(0), QStringList({QStringLiteral("class"), QStringLiteral("name"), QStringLiteral("filename")}));
    // Only the header row is bold.
    QVERIFY(book.boldCells.value(QPoint(0, 0)));
    QVERIFY(!book.boldCells.value(QPoint(0, 1)));
    // Cy's empty class comes back as an empty cell.
    QCOMPARE(book.row(1), QStringList({QString(), QStringLiteral("Cy"), folder.file(QStringLiteral("cy.jpg"))}));
    QCOMPARE(book.row(2), QStringList({QStringLiteral("First"), QStringLiteral("Bob"), folder.file(QStringLiteral("gone.jpg"))}));
    QCOMPARE(book.row(3), QStringList({QStringLiteral("Second"), QStringLiteral("Ann"), folder.file(QStringLiteral("ann.jpg"))}));
    QVERIFY(book.row(4).isEmpty());
    // Beside Cy and Ann, in the column after the last; Bob's file is gone, so his cell stays empty.
    QList<QPoint> pictures = book.pictureCells;
    std::sort(pictures.begin(), pictures.end());
    QCOMPARE(pictures, QList<QPoint>({QPoint(3, 1), QPoint(3, 3)}));
    // Two pictures: Dee shares Ann's file but is not exported, and Bob has no file.
    QCOMPARE(book.media.size(), 2);
}

void ReportLibraryTest::picturesStandUprightAndSmall()
{
    ProgramFolder folder;
    folder.copyShipped(QStringLiteral("md.xls"));
    // Stored lying on its side, 640 x 320, with the tag that turns it upright.
    WritePicture(folder.file(QStringLiteral("turned.jpg")), QSize(640, 320), Qt::green, 6);
    folder.sql(QStringLiteral("insert into photo(xm,filename,class) values('Eve','%1turned.jpg','First')")
                   .arg(folder.path()));
    const QString target = folder.file(QStringLiteral("winners.xlsx"));
    QCOMPARE(Export(folder.file(QStringLiteral("db.MDB")), PhotoStatement, folder.file(QStringLiteral("md.xls")), target),
             0);
    const WorkbookContent book = ReadWorkbook(target);
    QCOMPARE(book.media.size(), 1);
    const QImage thumbnail = QImage::fromData(book.media[0]);
    QCOMPARE(thumbnail.size(), QSize(48, 96));
}

void ReportLibraryTest::layoutArgumentsPlaceTheTable_data()
{
    QTest::addColumn<QList<int>>("options");
    QTest::addColumn<QPoint>("nameCell");
    QTest::addColumn<QString>("headerAtNameColumn");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<QSize>("thumbnail");
    QTest::newRow("export defaults") << QList<int>{0, 0, 0, 1, 0, 0} << QPoint(1, 1) << "name" << 1 << QSize(96, 72);
    // Options 2 and 1 move the name from column 1, row 1 to column 2, row 3, and a 0 in the fourth
    // option exports no picture.
    QTest::newRow("offset table") << QList<int>{2, 1, 0, 0, 0, 0} << QPoint(2, 3) << "name" << 0 << QSize();
    QTest::newRow("no header") << QList<int>{0, 0, 1, 0, 0, 0} << QPoint(1, 0) << "" << 0 << QSize();
    // With 200 and 1 in the last two options, the 640 x 480 picture becomes 200 x 150 instead of
    // 96 x 72.
    QTest::newRow("bigger thumbnails") << QList<int>{0, 0, 0, 1, 200, 1} << QPoint(1, 1) << "name" << 1 << QSize(200, 150);
}

void ReportLibraryTest::layoutArgumentsPlaceTheTable()
{
    QFETCH(QList<int>, options);
    QFETCH(QPoint, nameCell);
    QFETCH(QString, headerAtNameColumn);
    QFETCH(int, pictures);
    QFETCH(QSize, thumbnail);
    ProgramFolder folder;
    folder.copyShipped(QStringLiteral("md.xls"));
    WritePicture(folder.file(QStringLiteral("ann.jpg")), QSize(640, 480), Qt::red);
    folder.sql(QStringLiteral("insert into photo(xm,filename,class) values('Ann','%1ann.jpg','First')").arg(folder.path()));
    const QString target = folder.file(QStringLiteral("out.xlsx"));
    QCOMPARE(Export(folder.file(QStringLiteral("db.MDB")), PhotoStatement, folder.file(QStringLiteral("md.xls")), target,
                    {options[0], options[1], options[2], options[3], options[4], options[5]}),
             0);
    const WorkbookContent book = ReadWorkbook(target);
    QCOMPARE(book.cell(nameCell.x(), nameCell.y()), QStringLiteral("Ann"));
    QCOMPARE(book.cell(nameCell.x(), nameCell.y() - 1), headerAtNameColumn);
    QCOMPARE(book.media.size(), pictures);
    if (pictures)
        QCOMPARE(QImage::fromData(book.media[0]).size(), thumbnail);
}

void ReportLibraryTest::exportFailuresLeaveNoFileBehind_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("template missing") << "none.xls" << PhotoStatement << "out.xlsx" << "does not exist";
    QTest::newRow("template no workbook") << "prize.ini" << PhotoStatement << "out.xlsx" << "is not a workbook";
    QTest::newRow("statement fails") << "md.xls" << "select x from nowhere" << "out.xlsx" << "statement failed";
    QTest::newRow("folder missing") << "md.xls" << PhotoStatement << "no/such/out.xlsx" << "cannot write in";
    QTest::newRow("target is a folder") << "md.xls" << PhotoStatement << "folder" << "directory";
    QTest::newRow("bad sheet name") << "md.xls" << PhotoStatement << "out.xlsx" << "sheet name";
}

void ReportLibraryTest::exportFailuresLeaveNoFileBehind()
{
    QFETCH(QString, templateName);
    QFETCH(QString, statement);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    ProgramFolder folder;
    folder.copyShipped(QStringLiteral("md.xls"));
    folder.writeSettings(QStringLiteral("[prize]\n"));
    // This subfolder is the target of the "target is a folder" row.
    QDir(folder.path()).mkdir(QStringLiteral("folder"));
    // A workbook from an earlier export stays as it was when the new one cannot be written.
    QFile earlier(folder.file(QStringLiteral("out.xlsx")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    // The folder listing is compared again after the call, so no partial or temporary file may be
    // left behind.
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    // Only the bad sheet name row passes a target sheet name with brackets; every other row uses
    // Sheet1.
    const char *sheet = QByteArray(QTest::currentDataTag()) == "bad sheet name" ? "bad[sheet]" : "Sheet1";
    const int status = ExcelReport(folder.file(QStringLiteral("db.MDB")).toUtf8().constData(), statement.toUtf8().constData(),
                                   folder.file(templateName).toUtf8().constData(), "Sheet1",
                                   folder.file(target).toUtf8().constData(), sheet, 0, 0, 0, 1, 0, 0);

    QCOMPARE(status, -1);
    QVERIFY2(QString::fromUtf8(DemoLastError()).contains(reason, Qt::CaseInsensitive), DemoLastError());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
}

void ReportLibraryTest::connectionIsReadOnly()
{
    ProgramFolder folder;
    folder.copyShipped(QStringLiteral("md.xls"));
    folder.sql(QStringLiteral("insert into wz(wz,prize) values('Ann','First')"));
    QTemporaryDir out;
    // A delete passed to the library fails with -1, and the row stays, even though the connection
    // URI asks for read-write access.
    QCOMPARE(Print(ProgramConnection(folder), QStringLiteral("delete from wz"), QStringLiteral("Winners"),
                   out.filePath(QStringLiteral("x.pdf"))),
             -1);
    QCOMPARE(folder.scalar(QStringLiteral("select count(*) from wz")).toInt(), 1);
}

QTEST_MAIN(ReportLibraryTest)
#include "test_reportlibrary.moc"

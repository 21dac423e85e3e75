// The readers of names kept as tables: comma-separated text with its quoting, delimiters and
// encodings, and the first sheet of .xlsx and .ods workbooks made by a real office suite from
// one flat spreadsheet, with the wrong files people send instead.
#include "support/OfficeFiles.h"

#include "platform/files/CsvReader.h"
#include "platform/files/TableFile.h"
#include "platform/files/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One record as the sink delivers it: the line it starts on and its cells. Equality checks both,
// so a wrong line number fails a comparison even when the cells match.
struct Row {
    int line;
    QStringList cells;
    bool operator==(const Row &other) const { return line == other.line && cells == other.cells; }
};

// Found by QCOMPARE through the argument's namespace, so a failure shows the rows.
char *toString(const Row &row)
{
    // QTest deletes the string it gets, hence the qstrdup copy. Row {4, {"Ben", "1002"}} prints as
    // "4:[Ben|1002]".
    return qstrdup(QStringLiteral("%1:[%2]").arg(row.line).arg(row.cells.join(u'|')).toUtf8().constData());
}

}

namespace {

// Holds the rows the sink collected together with the outcome of the whole read, so a test can
// check a failure message and that no rows came before it.
struct Read {
    QList<Row> rows;
    Outcome<> outcome;
};

// The delimiter is detected from the same text and then handed to ParseCsv. The sink always
// returns true, so every record is read.
Read readText(const QString &text)
{
    Read read;
    read.outcome = ParseCsv(text, DetectCsvDelimiter(text), [&](const QStringList &cells, int line) {
        read.rows.append({line, cells});
        return true;
    });
    return read;
}

// ReadTableFile chooses the reader for the path itself. The test sees only the rows and the
// outcome.
Read readFile(const QString &path)
{
    Read read;
    read.outcome = ReadTableFile(path, [&](const QStringList &cells, int line) {
        read.rows.append({line, cells});
        return true;
    });
    return read;
}

// A failed QVERIFY or QCOMPARE here records the failure and returns from this helper only. The
// calling test carries on with whatever the file holds.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A flat OpenDocument spreadsheet with what real lists hold: a header, numbers, an empty row,
// a quoted comma, a merged range, a formula with its value, Chinese text, spaces written as
// elements, and a second sheet that is not read.
const char StaffSheet[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet>
<table:table table:name="Staff">
<table:table-column table:number-columns-repeated="2"/>
<table:table-row><table:table-cell office:value-type="string"><text:p>Name</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>Number</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>Ann</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="1001"><text:p>1001</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell table:number-columns-repeated="2"/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>Ben, Jr.</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="1002"><text:p>1002</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell table:number-columns-spanned="2" table:number-rows-spanned="1" office:value-type="string"><text:p>Team Red</text:p></table:table-cell><table:covered-table-cell/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>Cy</text:p></table:table-cell><table:table-cell table:formula="of:=[.B2]+2" office:value-type="float" office:value="1003"><text:p>1003</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>李雷</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="0.5"><text:p>0.5</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>Dee<text:s text:c="2"/>Dee</text:p></table:table-cell><table:table-cell/></table:table-row>
</table:table>
<table:table table:name="Other">
<table:table-row><table:table-cell office:value-type="string"><text:p>Not me</text:p></table:table-cell></table:table-row>
</table:table>
</office:spreadsheet></office:body></office:document>
)";

const QList<Row> StaffRows{
    {1, {QStringLiteral("Name"), QStringLiteral("Number")}},
    {2, {QStringLiteral("Ann"), QStringLiteral("1001")}},
    {4, {QStringLiteral("Ben, Jr."), QStringLiteral("1002")}},
    {5, {QStringLiteral("Team Red")}},
    {6, {QStringLiteral("Cy"), QStringLiteral("1003")}},
    {7, {QStringLiteral("李雷"), QStringLiteral("0.5")}},
    {8, {QStringLiteral("Dee  Dee")}},
};

}

// QTest runs these slots in declaration order, with initTestCase first, so m_office is known
// before any workbook is needed.
class TestTableFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void parsesCsv_data();
    void parsesCsv();
    void refusesBrokenQuotingNamingTheLine_data();
    void refusesBrokenQuotingNamingTheLine();
    void csvFilesInEveryEncoding_data();
    void csvFilesInEveryEncoding();
    void sinkStopsTheReading();

    void numbersAsAPersonSeesThem_data();
    void numbersAsAPersonSeesThem();
    void readsTheFirstSheetOfWorkbooks_data();
    void readsTheFirstSheetOfWorkbooks();
    void refusesFilesThatAreNoWorkbooks_data();
    void refusesFilesThatAreNoWorkbooks();

private:
    // A workbook of the staff sheet in the given format, made by the office suite.
    QString workbook(const QString &format);

    // One directory for all tests and data rows, so workbooks made once are found again by
    // workbook().
    QTemporaryDir m_dir;
    // Empty when no converter is found; every test that needs a workbook then skips.
    QString m_office;
};

void TestTableFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_office = OfficeConverter();
}

void TestTableFiles::parsesCsv_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Row>>("rows");
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
    // "\r\n" and "\n" both end a record. The trailing comma gives an empty second cell, and the
    // final break adds no empty record.
    QTest::newRow("plain, final break") << QStringLiteral("a,b\r\nc,\n") << QList<Row>{{1, {a, b}}, {2, {c, QString()}}};
    // A last record without a line break is still read.
    QTest::newRow("no final break") << QStringLiteral("a,b\nc") << QList<Row>{{1, {a, b}}, {2, {c}}};
    QTest::newRow("quoted comma") << QStringLiteral("\"Lee, Ann\",7\n") << QList<Row>{{1, {QStringLiteral("Lee, Ann"), QStringLiteral("7")}}};
    // Inside quotes a doubled quote becomes one quote, and a quoted "" alone is an empty cell.
    QTest::newRow("doubled quotes") << QStringLiteral("\"say \"\"hi\"\"\",\"\"\n")
                                    << QList<Row>{{1, {QStringLiteral("say \"hi\""), QString()}}};
    QTest::newRow("break inside quotes") << QStringLiteral("\"two\nlines\",x\r\"cr\r\nlf\",y\nz,w")
                                         << QList<Row>{{1, {QStringLiteral("two\nlines"), QStringLiteral("x")}},
                                                       {3, {QStringLiteral("cr\r\nlf"), QStringLiteral("y")}},
                                                       {5, {QStringLiteral("z"), QStringLiteral("w")}}};
    // An empty line is a record of one empty cell, not skipped.
    QTest::newRow("empty line is a record") << QStringLiteral("a\n\nb\n") << QList<Row>{{1, {a}}, {2, {QString()}}, {3, {b}}};
    // Semicolons win the detection here, so the decimal commas stay inside the cells.
    QTest::newRow("semicolons, decimal commas") << QStringLiteral("Ann;1,5\nBen;2,5\n")
                                                << QList<Row>{{1, {QStringLiteral("Ann"), QStringLiteral("1,5")}},
                                                              {2, {QStringLiteral("Ben"), QStringLiteral("2,5")}}};
    // The tab is detected as the delimiter, so "Lee, A." keeps its comma.
    QTest::newRow("tabs") << QStringLiteral("Ann\tLee, A.\n") << QList<Row>{{1, {QStringLiteral("Ann"), QStringLiteral("Lee, A.")}}};
    // Delimiters inside quotes are not counted: the two semicolons there lose to the one comma
    // outside.
    QTest::newRow("delimiter in quotes does not count") << QStringLiteral("\"a;b;c\",d\n")
                                                        << QList<Row>{{1, {QStringLiteral("a;b;c"), QStringLiteral("d")}}};
    // A quote that does not open a field is kept as a plain character.
    QTest::newRow("lone quote inside a field") << QStringLiteral("O\"Neil,1\n")
                                               << QList<Row>{{1, {QStringLiteral("O\"Neil"), QStringLiteral("1")}}};
    // A quoted empty field with no line break is still one record with one empty cell. Text with
    // nothing in it gives no records and still succeeds.
    QTest::newRow("only a quoted empty field") << QStringLiteral("\"\"") << QList<Row>{{1, {QString()}}};
    QTest::newRow("nothing") << QString() << QList<Row>{};
}

void TestTableFiles::parsesCsv()
{
    QFETCH(QString, text);
    QFETCH(QList<Row>, rows);
    const Read read = readText(text);
    // On failure the reader's own reason is printed.
    QVERIFY2(read.outcome.ok(), qPrintable(read.outcome.why()));
    QCOMPARE(read.rows, rows);
}

void TestTableFiles::refusesBrokenQuotingNamingTheLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");
    QTest::newRow("never closed") << QStringLiteral("a,b\nc,\"open\nmore,d\n")
                                  << QStringLiteral("the quoted field that starts on line 2 is never closed");
    QTest::newRow("text after the quote") << QStringLiteral("a\nb\n\"c\"d,e\n")
                                          << QStringLiteral("line 3 has text after the closing quote of a field");
}

void TestTableFiles::refusesBrokenQuotingNamingTheLine()
{
    QFETCH(QString, text);
    QFETCH(QString, why);
    const Read read = readText(text);
    QVERIFY(!read.outcome.ok());
    // The reason is compared word for word, as it is shown to people.
    QCOMPARE(read.outcome.why(), why);
}

void TestTableFiles::csvFilesInEveryEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // CJK text, an accented letter and a quoted comma all need the bytes decoded right before the
    // delimiter and quoting can be read.
    const QString text = QStringLiteral("王芳,1001\n\"Zoë, Lee\",1002\n");
    const QByteArray utf8 = QStringEncoder(QStringConverter::Utf8).encode(text);
    const QByteArray utf16 = QStringEncoder(QStringConverter::Utf16LE).encode(text);
    const QByteArray gb18030 = QStringEncoder("GB18030").encode(text);
    QTest::newRow("UTF-8") << utf8;
    // EF BB BF is the UTF-8 byte order mark. It must not end up in the first cell.
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + utf8;
    // FF FE marks little-endian UTF-16, matching the Utf16LE encoding above.
    QTest::newRow("UTF-16 with mark") << QByteArray("\xFF\xFE") + utf16;
    // GB18030 comes without any mark, so the reader has to recognize it from the bytes alone.
    QTest::newRow("GB18030") << gb18030;
}

void TestTableFiles::csvFilesInEveryEncoding()
{
    QFETCH(QByteArray, bytes);
    // The upper-case extension checks that the extension is matched regardless of case. Each data
    // row overwrites the same file.
    const QString path = m_dir.filePath(QStringLiteral("names.CSV"));
    writeBytes(path, bytes);
    QVERIFY(IsTableFile(path));
    const Read read = readFile(path);
    QVERIFY2(read.outcome.ok(), qPrintable(read.outcome.why()));
    QCOMPARE(read.rows, (QList<Row>{{1, {QStringLiteral("王芳"), QStringLiteral("1001")}},
                                    {2, {QStringLiteral("Zoë, Lee"), QStringLiteral("1002")}}}));
}

void TestTableFiles::sinkStopsTheReading()
{
    int seen = 0;
    // The delimiter is given rather than detected. The sink returns true for seen=1 and false for
    // seen=2, so reading stops before "c". The broken quote after it is never reached, and
    // stopping early is not an error.
    const Outcome<> outcome = ParseCsv(QStringLiteral("a\nb\nc\n\"broken"), u',', [&](const QStringList &, int) {
        return ++seen < 2;
    });
    QVERIFY(outcome.ok());
    QCOMPARE(seen, 2);
}

void TestTableFiles::numbersAsAPersonSeesThem_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << QStringLiteral("1001") << QStringLiteral("1001");
    // A whole number written with ".0" loses the fraction.
    QTest::newRow("whole written with a point") << QStringLiteral("1001.0") << QStringLiteral("1001");
    // The exponent is expanded: 1.2345 × 10^4 = 12345.
    QTest::newRow("exponent") << QStringLiteral("1.2345E+4") << QStringLiteral("12345");
    // Twelve digits stay as written, with no exponent form.
    QTest::newRow("long employee number") << QStringLiteral("123456789012") << QStringLiteral("123456789012");
    // Noise from binary floating point is trimmed to what a spreadsheet shows.
    QTest::newRow("binary fraction noise") << QStringLiteral("0.30000000000000004") << QStringLiteral("0.3");
    QTest::newRow("negative") << QStringLiteral("-2.5") << QStringLiteral("-2.5");
    // Text that is not a number passes through unchanged.
    QTest::newRow("not a number") << QStringLiteral("#N/A") << QStringLiteral("#N/A");
}

void TestTableFiles::numbersAsAPersonSeesThem()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(ShownNumber(stored), shown);
}

QString TestTableFiles::workbook(const QString &format)
{
    // A workbook already made for this format is reused, across data rows and across test
    // functions.
    const QString out = m_dir.filePath(QStringLiteral("staff.") + format);
    if (QFile::exists(out))
        return out;
    const QString source = m_dir.filePath(QStringLiteral("staff.fods"));
    QFile flat(source);
    // An empty path tells the caller no workbook was made; callers check it with QVERIFY.
    if (!flat.open(QIODevice::WriteOnly) || flat.write(StaffSheet) < 0)
        return QString();
    flat.close();
    // The flat sheet is rewritten each time, and the office suite converts it into the requested
    // format.
    return ConvertWithOffice(source, format);
}

void TestTableFiles::readsTheFirstSheetOfWorkbooks_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("Excel") << QStringLiteral("xlsx");
    QTest::newRow("OpenDocument") << QStringLiteral("ods");
}

void TestTableFiles::readsTheFirstSheetOfWorkbooks()
{
    QFETCH(QString, format);
    if (m_office.isEmpty())
        QSKIP("no office suite to make the workbooks with");
    const QString path = workbook(format);
    QVERIFY2(!path.isEmpty(), "the office suite made no workbook");
    // The workbook must be recognized as a table file before it is read.
    QVERIFY(IsTableFile(path));
    const Read read = readFile(path);
    QVERIFY2(read.outcome.ok(), qPrintable(read.outcome.why()));
    QCOMPARE(read.rows, StaffRows);
}

void TestTableFiles::refusesFilesThatAreNoWorkbooks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("why");
    // The 8 signature bytes followed by zeros, 512 bytes in all.
    const QByteArray compound = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0');
    const QString password = QStringLiteral("it is protected with a password or saved in the old Excel format; "
                                            "save it without a password as an .xlsx or .ods workbook");
    const QString notZip = QStringLiteral("it is not a workbook: the file is not a zip archive, as .xlsx and .ods files are");
    // Plain text under a workbook name is refused before any sheet is looked for.
    QTest::newRow("text named .xlsx") << QStringLiteral("names.xlsx") << QByteArray("Ann\nBen\n") << QString() << notZip;
    // An empty file gets the same not-a-zip message.
    QTest::newRow("empty .ods") << QStringLiteral("names.ods") << QByteArray() << QString() << notZip;
    QTest::newRow("encrypted workbook") << QStringLiteral("locked.xlsx") << compound << QString() << password;
    // An .ods archive renamed .xlsx is searched for xl/workbook.xml. The message follows the
    // name's extension, not the content.
    QTest::newRow("spreadsheet named .xlsx") << QStringLiteral("other.xlsx") << QByteArray() << QStringLiteral("ods")
                                             << QStringLiteral("it is a zip archive but no Excel workbook: it has no xl/workbook.xml");
    QTest::newRow("workbook named .ods") << QStringLiteral("other.ods") << QByteArray() << QStringLiteral("xlsx")
                                         << QStringLiteral("it is a zip archive but no OpenDocument spreadsheet: it has no content.xml");
    // A workbook cut to half its bytes. No exact reason is set, so only the "it is not a workbook"
    // prefix is checked.
    QTest::newRow("cut off workbook") << QStringLiteral("cut.xlsx") << QByteArray() << QStringLiteral("xlsx:half") << QString();
}

void TestTableFiles::refusesFilesThatAreNoWorkbooks()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, from);
    QFETCH(QString, why);
    // "from" is a format, optionally followed by ":half". The part before the colon picks the
    // workbook to copy.
    if (!from.isEmpty()) {
        if (m_office.isEmpty())
            QSKIP("no office suite to make the workbooks with");
        QFile made(workbook(from.section(u':', 0, 0)));
        QVERIFY(made.open(QIODevice::ReadOnly));
        bytes = made.readAll();
        if (from.endsWith(QLatin1String(":half")))
            bytes.truncate(bytes.size() / 2);
    }
    const QString path = m_dir.filePath(name);
    writeBytes(path, bytes);
    const Read read = readFile(path);
    QVERIFY(!read.outcome.ok());
    if (why.isEmpty())
        QVERIFY2(read.outcome.why().startsWith(QLatin1String("it is not a workbook")), qPrintable(read.outcome.why()));
    else
        QCOMPARE(read.outcome.why(), why);
    // A refused file delivers no rows at all, not even those read before the failure.
    QVERIFY(read.rows.isEmpty());
}

QTEST_GUILESS_MAIN(TestTableFiles)
#include "test_tablefiles.moc"

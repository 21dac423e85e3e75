// Names imported from tables on the real "Name or Number Options" page: comma-separated text
// and workbooks, the choice of columns when a table has more than one, and files that cannot
// serve, which add nothing and say why.
#include "support/DialogRecorder.h"
#include "support/FileBytes.h"
#include "support/FolderSql.h"
#include "support/OfficeFiles.h"
#include "support/OptionsDialogFixture.h"

#include "entries/NamePage.h"
#include "platform/ColumnChoiceDialog.h"
#include "entries/NamesImport.h"
#include "settings/dialog/TForm3.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTableWidget>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Builds the options dialog only when a test first needs the page, on top of a folder and message
// recorder from OptionsDialogFixture.
struct TableFixture : OptionsDialogFixture
{
    TableFixture() : OptionsDialogFixture(DrawSettings(1)) {}

    NamePage &page()
    {
        // The first call makes and shows the dialog and switches to the Names page. Later calls
        // return the same page.
        if (!dialog) {
            makeDialog().show();
            dialog->bsSkinPageControl1->setCurrentWidget(dialog->Names);
        }
        return *dialog->Names;
    }
    QString file(const QString &name) const { return main.folder.file(name); }
    // Ordered by id, so entries come back in the order they were added.
    QStringList entries() const { return rows(main.folder, QStringLiteral("select wz from wz order by id")); }
    QStringList messages() const { return main.messages.texts(); }

    // Presses Import on the file and waits for the run to end.
    void import(const QString &path)
    {
        page().bsSkinEditMd->setText(path);
        page().bsSkinButton3->click();
        // Waits up to 120000 ms, 2 minutes, for the run to end.
        QTRY_VERIFY_WITH_TIMEOUT(!page().ImportRunning(), 120000);
    }

    // The entries the grid shows, in its order.
    QStringList grid()
    {
        QStringList shown;
        const QAbstractItemModel *model = page().bsSkinDBGrid2->model();
        // The entry text is in column 1 of the grid's model.
        for (int row = 0; row < model->rowCount(); ++row)
            shown.append(model->index(row, 1).data().toString());
        return shown;
    }
};

// Semicolon-separated, with a header, a quoted field that holds the delimiter, an empty third
// cell, a row of only delimiters and a missing number.
const QByteArray StaffCsv = "Name;Number;Team\r\n"
                            "Ann;1001;Red\r\n"
                            "\"Lee; Bo\";1002;\r\n"
                            ";;\r\n"
                            "Cy;;Blue\r\n";

}

class TableImportTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tableOfOneColumnNeedsNoChoice();
    void chosenColumnsMakeTheEntries_data();
    void chosenColumnsMakeTheEntries();
    void cancelledChoiceImportsNothing();
    void workbooksImportTheirFirstSheet_data();
    void workbooksImportTheirFirstSheet();
    void unusableTablesAddNothing_data();
    void unusableTablesAddNothing();
    void cancelledTableImportAddsNothing();
    void columnChoiceShowsTheRowsAndTheFirstEntry();
    void columnNamesAsSpreadsheetsShowThem();
};

void TableImportTest::tableOfOneColumnNeedsNoChoice()
{
    TableFixture f;
    const QString path = f.file(QStringLiteral("names.CSV"));
    // A one-column CSV with a UTF-8 mark, a quoted comma, an empty line, and breaks of "\n",
    // "\r\n" and "\r" inside quotes.
    writeBytes(path, "\xEF\xBB\xBF" "Ann\n\"Lee, Bo\"\n\n\"Two\nLines\"\n\"Three\r\nmore\rlines\"\n张伟\n");
    f.import(path);
    // With one column there is nothing to choose, so no dialog is asked for.
    QCOMPARE(f.dialogs.requests().size(), 0);
    // Six non-empty records are read into 5 entries because the empty line is counted as blank.
    QCOMPARE(f.messages(), QStringList{QStringLiteral("Success! 5 entries added, 0 skipped as already in the list, "
                                                      "1 blank lines skipped.")});
    // A break inside a cell would split the draw text's line: it becomes a space.
    const QStringList expected{QStringLiteral("Ann"), QStringLiteral("Lee, Bo"), QStringLiteral("Two Lines"),
                               QStringLiteral("Three more lines"), QStringLiteral("张伟")};
    QCOMPARE(f.entries(), expected);
    QCOMPARE(f.grid(), expected);
}

void TableImportTest::chosenColumnsMakeTheEntries_data()
{
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("blank");
    // With titles, the header row is left out. ";;" counts as 1 blank line. Cy's empty number
    // leaves "Cy" with no trailing space.
    QTest::newRow("name and number, titled") << QList<int>{0, 1} << true
                                             << QStringList{QStringLiteral("Ann 1001"), QStringLiteral("Lee; Bo 1002"),
                                                            QStringLiteral("Cy")}
                                             << 1;
    // Without titles, "Number" becomes an entry. The empty numbers of ";;" and Cy count as 2 blank
    // lines.
    QTest::newRow("number alone, untitled") << QList<int>{1} << false
                                            << QStringList{QStringLiteral("Number"), QStringLiteral("1001"),
                                                           QStringLiteral("1002")}
                                            << 2;
    // The empty team of "Lee; Bo" adds nothing after the name.
    QTest::newRow("name and team") << QList<int>{0, 2} << true
                                   << QStringList{QStringLiteral("Ann Red"), QStringLiteral("Lee; Bo"), QStringLiteral("Cy Blue")}
                                   << 1;
}

void TableImportTest::chosenColumnsMakeTheEntries()
{
    QFETCH(QList<int>, columns);
    QFETCH(bool, header);
    QFETCH(QStringList, expected);
    QFETCH(int, blank);
    TableFixture f;
    const QString path = f.file(QStringLiteral("staff.csv"));
    writeBytes(path, StaffCsv);
    EntryColumns chosen;
    chosen.columns = columns;
    chosen.header = header;
    f.dialogs.answerColumns(chosen);

    f.import(path);

    QCOMPARE(f.dialogs.requests().size(), 1);
    const Dialogs::Request &request = f.dialogs.requests().constFirst();
    QCOMPARE(request.kind, Dialogs::Kind::ChooseColumns);
    // The preview gets all 5 rows, the header included, whatever is later chosen.
    QCOMPARE(request.rows.size(), 5);
    QCOMPARE(request.rows.at(0), (QStringList{QStringLiteral("Name"), QStringLiteral("Number"), QStringLiteral("Team")}));
    // The empty trailing cell is kept, so every row keeps its columns.
    QCOMPARE(request.rows.at(2), (QStringList{QStringLiteral("Lee; Bo"), QStringLiteral("1002"), QString()}));
    // The counts follow the data row: entries added and blank lines skipped.
    QCOMPARE(f.messages(), QStringList{QStringLiteral("Success! %1 entries added, 0 skipped as already in the list, "
                                                      "%2 blank lines skipped.")
                                           .arg(expected.size())
                                           .arg(blank)});
    QCOMPARE(f.entries(), expected);
    QCOMPARE(f.grid(), expected);
}

void TableImportTest::cancelledChoiceImportsNothing()
{
    TableFixture f;
    // A pre-existing entry shows that a cancel leaves the list as it was.
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Old')"));
    const QString path = f.file(QStringLiteral("staff.csv"));
    writeBytes(path, StaffCsv);
    // An empty reply stands for pressing Cancel in the column choice.
    f.dialogs.scriptReplies({std::nullopt});
    f.import(path);
    QCOMPARE(f.dialogs.requests().size(), 1);
    // A cancelled choice shows no message at all.
    QVERIFY(f.messages().isEmpty());
    QCOMPARE(f.entries(), QStringList{QStringLiteral("Old")});
    QCOMPARE(f.grid(), QStringList{QStringLiteral("Old")});
    // The button stays enabled after the cancelled choice.
    QVERIFY(f.dialog->bsSkinXFormButton1->isEnabled());
}

void TableImportTest::workbooksImportTheirFirstSheet_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("Excel") << QStringLiteral("xlsx");
    QTest::newRow("OpenDocument") << QStringLiteral("ods");
}

void TableImportTest::workbooksImportTheirFirstSheet()
{
    QFETCH(QString, format);
    if (OfficeConverter().isEmpty())
        QSKIP("no office suite to make the workbooks with");
    TableFixture f;
    const QString source = f.file(QStringLiteral("staff.csv"));
    // The "," row is an empty row that the office suite leaves out of the sheet.
    writeBytes(source, "Name,Number\nAnn,1001\n,\n\"Lee, Bo\",1002\n王芳,0.5\n");
    const QString path = ConvertWithOffice(source, format);
    QVERIFY2(!path.isEmpty(), "the office suite made no workbook");
    EntryColumns chosen;
    chosen.columns = {0, 1};
    chosen.header = true;
    f.dialogs.answerColumns(chosen);

    f.import(path);

    QCOMPARE(f.dialogs.requests().size(), 1);
    // The empty row is not in the sheet at all; numbers read as the sheet shows them.
    QCOMPARE(f.dialogs.requests().constFirst().rows.size(), 4);
    QCOMPARE(f.dialogs.requests().constFirst().rows.at(1), (QStringList{QStringLiteral("Ann"), QStringLiteral("1001")}));
    const QStringList expected{QStringLiteral("Ann 1001"), QStringLiteral("Lee, Bo 1002"), QStringLiteral("王芳 0.5")};
    // No blank line is skipped here, and the message then leaves out the blank-line count.
    QCOMPARE(f.messages(), QStringList{QStringLiteral("Success! 3 entries added, 0 skipped as already in the list.")});
    QCOMPARE(f.entries(), expected);
    QCOMPARE(f.grid(), expected);
}

void TableImportTest::unusableTablesAddNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");
    QTest::newRow("text named .xlsx") << QStringLiteral("names.xlsx") << QByteArray("Ann\nBen\n")
                                      << QStringLiteral("it is not a workbook: the file is not a zip archive, as .xlsx and .ods files are");
    QTest::newRow("encrypted workbook") << QStringLiteral("locked.xlsx")
                                        << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0')
                                        << QStringLiteral("it is protected with a password or saved in the old Excel "
                                                          "format; save it without a password as an .xlsx or .ods workbook");
    QTest::newRow("unclosed quote") << QStringLiteral("names.csv") << QByteArray("Ann,1\nBen,2\n\"Cy,3\nDee,4\n")
                                    << QStringLiteral("the quoted field that starts on line 3 is never closed");
    // "Ann,1\n" in UTF-16LE with no mark. The length of 12 is given because the NUL bytes would
    // otherwise end the literal early.
    QTest::newRow("UTF-16 without mark") << QStringLiteral("names.csv") << QByteArray("A\0n\0n\0,\0001\0\n\0", 12)
                                         << QStringLiteral("it holds NUL bytes, as UTF-16 text without a byte order mark "
                                                           "does; save it as UTF-8, or as UTF-16 with a byte order mark");
}

void TableImportTest::unusableTablesAddNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    TableFixture f;
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Old')"));
    const QString path = f.file(name);
    writeBytes(path, bytes);
    f.import(path);
    // Unusable files are refused before any column choice is asked for.
    QCOMPARE(f.dialogs.requests().size(), 0);
    QCOMPARE(f.messages(), QStringList{QStringLiteral("Unable to import %1: %2.").arg(path, why)});
    // The refusal is shown as an error, not as information.
    QCOMPARE(f.main.messages.requests().constFirst().kind, MessageBoxes::Kind::Error);
    QCOMPARE(f.entries(), QStringList{QStringLiteral("Old")});
    QCOMPARE(f.grid(), QStringList{QStringLiteral("Old")});
}

// A long table shows its progress with Cancel, and a cancel adds not one of its rows.
void TableImportTest::cancelledTableImportAddsNothing()
{
    TableFixture f;
    f.main.folder.sql(QStringLiteral("insert into wz(wz) values('Old')"));
    const QString path = f.file(QStringLiteral("long.csv"));
    QByteArray bytes;
    // 200000 rows make the import run long enough for Cancel to be pressed while it runs.
    for (int i = 0; i < 200000; ++i)
        bytes += "Name " + QByteArray::number(i) + "," + QByteArray::number(100000 + i) + "\n";
    writeBytes(path, bytes);
    EntryColumns chosen;
    chosen.columns = {0, 1};
    f.dialogs.answerColumns(chosen);
    f.page().bsSkinEditMd->setText(path);
    f.page().bsSkinButton3->click();
    // Checked right after the click, without waiting: the import must still be running.
    QVERIFY(f.page().ImportRunning());
    // QPointer turns null if the progress dialog is deleted.
    QPointer<QProgressDialog> progress = f.page().namesImport()->progress();
    QVERIFY(progress->isVisible());
    const QList<QPushButton *> buttons = progress->findChildren<QPushButton *>();
    // The progress dialog has exactly one button, the Cancel pressed next.
    QCOMPARE(buttons.size(), 1);
    buttons.constFirst()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!f.page().ImportRunning(), 120000);
    QCOMPARE(f.messages(), QStringList{QStringLiteral("Import cancelled! Nothing was added from %1.").arg(path)});
    QCOMPARE(f.entries(), QStringList{QStringLiteral("Old")});
}

void TableImportTest::columnChoiceShowsTheRowsAndTheFirstEntry()
{
    // Rows of different lengths: Ann's row has only two cells.
    const QList<QStringList> rows{{QStringLiteral("Name"), QStringLiteral("Number"), QStringLiteral("Team")},
                                  {QStringLiteral("Ann"), QStringLiteral("1001")},
                                  {QStringLiteral("Ben"), QStringLiteral("1002"), QStringLiteral("Red")}};
    ColumnChoiceDialog dialog(nullptr, QStringLiteral("Choose"), rows);
    dialog.show();
    auto *preview = dialog.findChild<QTableWidget *>(QStringLiteral("ColumnPreview"));
    QCOMPARE(preview->rowCount(), 3);
    // The column count comes from the widest row.
    QCOMPARE(preview->columnCount(), 3);
    // Columns are headed with letters, so index 2 is "C".
    QCOMPARE(preview->horizontalHeaderItem(2)->text(), QStringLiteral("C"));
    QCOMPARE(preview->item(2, 2)->text(), QStringLiteral("Red"));
    auto *a = dialog.findChild<QCheckBox *>(QStringLiteral("ColumnA"));
    auto *b = dialog.findChild<QCheckBox *>(QStringLiteral("ColumnB"));
    auto *titles = dialog.findChild<QCheckBox *>(QStringLiteral("FirstRowTitles"));
    auto *sample = dialog.findChild<QLabel *>(QStringLiteral("EntrySample"));
    QPushButton *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    // Column A starts checked and B not. Without titles, the sample comes from the first row.
    QVERIFY(a->isChecked());
    QVERIFY(!b->isChecked());
    QCOMPARE(sample->text(), QStringLiteral("First entry: Name"));

    b->click();
    titles->click();
    // With titles, the sample comes from the second row, with the chosen cells joined by a space.
    QCOMPARE(sample->text(), QStringLiteral("First entry: Ann 1001"));
    QCOMPARE(dialog.choice().columns, (QList<int>{0, 1}));
    QVERIFY(dialog.choice().header);

    // Without a column there is no entry to make.
    a->click();
    b->click();
    // With no column checked, OK is disabled and the sample is empty.
    QVERIFY(!ok->isEnabled());
    QCOMPARE(sample->text(), QStringLiteral("First entry: "));
    b->click();
    QVERIFY(ok->isEnabled());
    // Only B is checked, so the choice is column index 1.
    QCOMPARE(dialog.choice().columns, QList<int>{1});
}

void TableImportTest::columnNamesAsSpreadsheetsShowThem()
{
    // Letters count from 0 the way spreadsheets head their columns. 26 is "AA". 701 = 26 + 675,
    // and 675 = 25×26 + 25, giving "ZZ". 702 is the first three-letter name, "AAA".
    const QList<std::pair<int, QString>> names{{0, QStringLiteral("A")},   {25, QStringLiteral("Z")},
                                               {26, QStringLiteral("AA")}, {51, QStringLiteral("AZ")},
                                               {52, QStringLiteral("BA")}, {701, QStringLiteral("ZZ")},
                                               {702, QStringLiteral("AAA")}};
    for (const auto &[column, name] : names)
        QCOMPARE(ColumnChoiceDialog::columnName(column), name);
}

QTEST_MAIN(TableImportTest)
#include "test_tableimport.moc"

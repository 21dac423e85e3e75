// The preset winners windows: their texts, the grade list, presets of pictures and texts with
// their messages, the lists of presets, and F2 in the Options dialog opening the window of the
// mode in force.
#include "support/AccessibleName.h"
#include "support/DialogRecorder.h"
#include "support/FileBytes.h"
#include "support/FolderSql.h"
#include "support/FormFixture.h"
#include "support/ModalWindow.h"

#include "entries/RecordNavigator.h"
#include "settings/dialog/TForm3.h"
#include "winners/TFormZB.h"
#include "winners/TFormZB1.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

// The title shared by both preset windows, checked against the window shown and the one F2 opens.
const QString Caption = QStringLiteral("作弊模式(本功能仅用于娱乐)");

// The file holds only the four bytes "JPEG". The tests that use it depend on the file existing,
// not on it being a valid picture.
QString writeFile(const ProgramFolder &folder, const QString &name)
{
    const QString path = folder.file(name);
    writeBytes(path, "JPEG");
    return path;
}

// The combo box's item texts in order, for comparing the whole grade list at once.
QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// The picture preset window or the text one, shown.
std::unique_ptr<PresetWindow> shownPresetWindow(bool photo)
{
    // Both windows are PresetWindows, so the tests reach their shared controls through that type.
    std::unique_ptr<PresetWindow> window;
    if (photo)
        window = std::make_unique<TFormZB>();
    else
        window = std::make_unique<TFormZB1>();
    window->show();
    return window;
}

// A program folder with its message boxes and dialogs recorded, as the windows need it.
struct PresetFixture
{
    ProgramFolder folder;
    MessageRecorder messages;
    DialogRecorder dialogs;
};

}

class PresetWinnersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowsShowTheirTexts_data();
    void windowsShowTheirTexts();
    void gradeListFollowsTheGradesTable();
    void photoPresetOfAMissingFile();
    void photoPresetWritesARow();
    void pictureChooser();
    void textPresets();
    void refusedPresetEmptiesTheFieldAllTheSame();
    void presetsListedAndDeletedThroughTheNavigator();
    void presetListWithoutTheStoreSaysWhy_data();
    void presetListWithoutTheStoreSaysWhy();
    void f2PresetsThroughTheWindowOfTheModeInForce_data();
    void f2PresetsThroughTheWindowOfTheModeInForce();
    void everyControlHasAnAccessibleName_data();
    void everyControlHasAnAccessibleName();
};

void PresetWinnersTest::windowsShowTheirTexts_data()
{
    QTest::addColumn<bool>("photo");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QString>("fieldLabel");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QStringList>("titles");

    // The picture window has a finder button and three visible columns. The text window has two
    // visible columns and a taller client area, 453 instead of 437.
    QTest::newRow("TFormZB")
        << true
        << QStringLiteral("说明：在这里可以预先设定中奖人员，需要特别注意的事：为了保证您预先设定的人员不在其它奖级中奖，"
                          "请将照片放到另外一个位置，而不要和正常抽奖人员放到同一个文件夹。否则，您指定的人员还是会参与"
                          "任何奖级的随机抽奖，而一旦中奖，您的指定也就无效了(因为本软件不允许一个人多次获奖)。")
        << QStringLiteral("预设定中奖照片位置") << QSize(688, 437)
        << QStringList({QStringLiteral("照片文件名"), QStringLiteral("等级"), QStringLiteral("日期")});
    QTest::newRow("TFormZB1")
        << false
        << QStringLiteral("说明：在这里可以预先设定中奖人员，需要特别注意的是：为了保证您指定的人员不在其它奖级获奖，"
                          "请不要将您指定的文字放到正常抽奖人员名单中。否则，您指定人员还是会参与任何奖级的随机抽奖，"
                          "一旦中奖，您的指定也就无效了。因为本系统每人只能中奖一次。")
        << QStringLiteral("预设定中奖文字") << QSize(688, 453)
        << QStringList({QStringLiteral("中奖文字"), QStringLiteral("中奖等级")});
}

void PresetWinnersTest::windowsShowTheirTexts()
{
    QFETCH(bool, photo);
    QFETCH(QString, explanation);
    QFETCH(QString, fieldLabel);
    QFETCH(QSize, clientSize);
    QFETCH(QStringList, titles);
    PresetFixture f;
    const std::unique_ptr<PresetWindow> window = shownPresetWindow(photo);

    QCOMPARE(window->windowTitle(), Caption);
    QCOMPARE(window->size(), clientSize);
    QCOMPARE(window->bsSkinStdLabel1->text(), explanation);
    QVERIFY(window->bsSkinStdLabel1->wordWrap());
    QCOMPARE(window->FieldLabel->text(), fieldLabel);
    QCOMPARE(window->GradeLabel->text(), QStringLiteral("预设定中奖等级"));
    QCOMPARE(window->bsSkinComboBox1->toolTip(), QStringLiteral("奖项等级(请设置后再抽奖)"));
    QVERIFY(!window->bsSkinComboBox1->isEditable());
    QCOMPARE(window->bsSkinButton1->text(), QStringLiteral("预设定"));
    QCOMPARE(window->bsSkinButton2->text(), QStringLiteral("返回"));
    QCOMPARE(window->ListLabel->text(), QStringLiteral("已经预先设定人员名单："));
    // An empty name matches any name, so this finds any tool button that is a direct child. Only
    // the picture window has one.
    auto *find = window->findChild<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(find != nullptr, photo);
    if (photo)
        QCOMPARE(static_cast<TFormZB *>(window.get())->bsSkinSpeedButton1->toolTip(), QStringLiteral("查找照片"));

    // The ten navigator buttons are the flags 1 << 0 to 1 << 9, and all of them must be visible.
    for (int b = 0; b < 10; ++b)
        QVERIFY(window->bsSkinDBNavigator1->button(RecordNavigator::Button(1 << b))->isVisible());
    const QTableView *grid = window->bsSkinDBGrid1;
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QStringList shown;
    // Hidden columns are skipped, so only the titles a user sees are compared.
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (!grid->isColumnHidden(c))
            shown.append(grid->model()->headerData(c, Qt::Horizontal).toString());
    }
    QCOMPARE(shown, titles);
    QVERIFY(f.messages.texts().isEmpty());

    // The second button hides the window.
    window->bsSkinButton2->click();
    QVERIFY(!window->isVisible());
}

void PresetWinnersTest::gradeListFollowsTheGradesTable()
{
    PresetFixture f;
    // The apostrophe is doubled for SQL. The three grades already in the table come first, then
    // the added one, read back with its apostrophe intact.
    f.folder.sql(QStringLiteral("insert into jxmc(name) values('O''Neil Cup')"));
    TFormZB1 window;
    QCOMPARE(comboItems(window.bsSkinComboBox1),
             QStringList({QStringLiteral("First Prize"), QStringLiteral("Second Prize"), QStringLiteral("Third Prize"),
                          QStringLiteral("O'Neil Cup")}));
    QCOMPARE(window.bsSkinComboBox1->currentIndex(), 0);

    f.folder.sql(QStringLiteral("delete from jxmc"));
    // Refilling after the table is emptied leaves the combo box empty rather than keeping its old
    // items.
    window.FillGradeCombo();
    QCOMPARE(window.bsSkinComboBox1->count(), 0);
    // With no grades the preset is written with an empty grade.
    window.bsSkinEdit1->setText(QStringLiteral("Anna"));
    window.bsSkinButton1->click();
    // The rows helper joins columns with '|'. An empty grade therefore leaves "Anna|".
    QCOMPARE(rows(f.folder, QStringLiteral("select wz,prize from zb1")), QStringList{QStringLiteral("Anna|")});
}

void PresetWinnersTest::photoPresetOfAMissingFile()
{
    PresetFixture f;
    TFormZB window;
    // A path to a missing file gives a plain message box. The field keeps the path and no row is
    // written.
    const QString missing = f.folder.file(QStringLiteral("gone.jpg"));
    window.bsSkinEdit1->setText(missing);
    window.bsSkinButton1->click();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("照片不存在！")});
    QCOMPARE(f.messages.requests().constFirst().kind, MessageBoxes::Kind::Plain);
    QCOMPARE(window.bsSkinEdit1->text(), missing);
    QCOMPARE(rows(f.folder, QStringLiteral("select count(*) from zb")), QStringList{QStringLiteral("0")});

    f.messages.clear();
    // An empty field is reported in the same way as a missing file.
    window.bsSkinEdit1->clear();
    window.bsSkinButton1->click();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("照片不存在！")});
}

void PresetWinnersTest::photoPresetWritesARow()
{
    PresetFixture f;
    // A photo row is added to show that presetting does not touch the photo table; its class is
    // still null afterwards.
    f.folder.sql(QStringLiteral("insert into photo(xm,filename) values('Anna','/p/Anna.jpg')"));
    // A name with an apostrophe, a space and a non-ASCII character must reach the table unchanged.
    const QString path = writeFile(f.folder, QStringLiteral("O'Brien 王.jpg"));
    TFormZB window;
    // Index 1 is Second Prize.
    window.bsSkinComboBox1->setCurrentIndex(1);
    window.bsSkinEdit1->setText(path);
    window.bsSkinButton1->click();
    // The same file again is a row of its own.
    window.bsSkinEdit1->setText(path);
    window.bsSkinButton1->click();

    QVERIFY(f.messages.texts().isEmpty());
    // The same file twice gives two identical rows, each with a date; the third column reads 1
    // because rq is filled in.
    QCOMPARE(rows(f.folder, QStringLiteral("select filename,class,rq is not null from zb")),
             QStringList(2, path + QStringLiteral("|Second Prize|1")));
    // After a preset succeeds, the field is emptied and the grid reloads with both rows.
    QVERIFY(window.bsSkinEdit1->text().isEmpty());
    QCOMPARE(window.bsSkinDBGrid1->model()->rowCount(), 2);
    QCOMPARE(window.bsSkinDBGrid1->model()->index(0, 0).data().toString(), path);
    QCOMPARE(rows(f.folder, QStringLiteral("select xm,filename,class from photo")),
             QStringList{QStringLiteral("Anna|/p/Anna.jpg|<null>")});
}

void PresetWinnersTest::pictureChooser()
{
    PresetFixture f;
    const QString path = writeFile(f.folder, QStringLiteral("winner.jpg"));
    TFormZB window;
    // The first open-file dialog returns this path. The second one is not answered, so it counts
    // as cancelled.
    f.dialogs.answerPath(path);
    window.bsSkinSpeedButton1->click();
    QCOMPARE(window.bsSkinEdit1->text(), path);
    const Dialogs::Request &request = f.dialogs.requests().constFirst();
    QCOMPARE(request.kind, Dialogs::Kind::OpenFile);
    QCOMPARE(request.title, QStringLiteral("Open picture"));
    // Each filter is a caption followed by its patterns in parentheses, separated by spaces.
    QCOMPARE(request.filters,
             QStringList({QStringLiteral("All (*.jpg;*.bmp;*.emf;*.wmf) (*.jpg *.bmp *.emf *.wmf)"),
                          QStringLiteral("JPG(*.jpg) (*.jpg)"), QStringLiteral("Bitmaps (*.bmp) (*.bmp)"),
                          QStringLiteral("Enhanced Metafiles (*.emf) (*.emf)"),
                          QStringLiteral("Metafiles (*.jpg,*.wmf) (*.wmf)")}));
    // Cancelled, the field keeps its text.
    window.bsSkinSpeedButton1->click();
    QCOMPARE(window.bsSkinEdit1->text(), path);
}

void PresetWinnersTest::textPresets()
{
    PresetFixture f;
    f.folder.sql(QStringLiteral("insert into wz(wz) values('Anna')"));
    TFormZB1 window;
    window.bsSkinComboBox1->setCurrentIndex(2);
    // An empty text, a repeated text and Chinese characters are all accepted, each as a row of its
    // own.
    const QStringList texts = {QString(), QStringLiteral("O'Neil"), QStringLiteral("O'Neil"), QStringLiteral("张伟")};
    for (const QString &text : texts) {
        window.bsSkinEdit1->setText(text);
        window.bsSkinButton1->click();
        QVERIFY(window.bsSkinEdit1->text().isEmpty());
    }
    QVERIFY(f.messages.texts().isEmpty());
    QCOMPARE(rows(f.folder, QStringLiteral("select wz,prize from zb1")),
             QStringList({QStringLiteral("|Third Prize"), QStringLiteral("O'Neil|Third Prize"),
                          QStringLiteral("O'Neil|Third Prize"), QStringLiteral("张伟|Third Prize")}));
    QCOMPARE(window.bsSkinDBGrid1->model()->rowCount(), 4);
    // The name in the wz table keeps a null prize; presetting does not mark it.
    QCOMPARE(rows(f.folder, QStringLiteral("select wz,prize from wz")), QStringList{QStringLiteral("Anna|<null>")});
}

void PresetWinnersTest::refusedPresetEmptiesTheFieldAllTheSame()
{
    PresetFixture f;
    // The trigger makes every insert into zb1 fail with the given text.
    runSql(f.folder, QStringLiteral("create trigger refuse before insert on zb1 "
                                    "begin select raise(abort, 'The table is read-only.'); end"));
    TFormZB1 window;
    window.bsSkinEdit1->setText(QStringLiteral("Anna"));
    window.bsSkinButton1->click();
    // The message joins the database error, a caption and the failed statement with CRLF. The
    // statement shows First Prize, the grade chosen by default.
    QCOMPARE(f.messages.texts(),
             QStringList{QStringLiteral("The table is read-only. Unable to fetch row\r\n错误\r\n"
                                        "insert into zb1(wz,prize) values('Anna','First Prize')")});
    QVERIFY(window.bsSkinEdit1->text().isEmpty());
    QCOMPARE(rows(f.folder, QStringLiteral("select count(*) from zb1")), QStringList{QStringLiteral("0")});
}

void PresetWinnersTest::presetsListedAndDeletedThroughTheNavigator()
{
    PresetFixture f;
    f.folder.sql(QStringLiteral("insert into zb1(wz,prize) values('Anna','First Prize');"
                                "insert into zb1(wz,prize) values('Ben','Second Prize');"
                                "insert into zb1(wz,prize) values('Ben','Second Prize')"));
    TFormZB1 window;
    window.show();
    QCOMPARE(window.bsSkinDBGrid1->model()->rowCount(), 3);
    // Moves to the last row, the second Ben. The first delete prompt is cancelled and nothing is
    // removed; the second is confirmed.
    window.bsSkinDBNavigator1->last();
    f.messages.scriptAnswers({MessageBoxes::Answer::Cancel, MessageBoxes::Answer::Ok});
    window.bsSkinDBNavigator1->button(RecordNavigator::Delete)->click();
    QCOMPARE(rows(f.folder, QStringLiteral("select count(*) from zb1")), QStringList{QStringLiteral("3")});
    window.bsSkinDBNavigator1->button(RecordNavigator::Delete)->click();
    // Both prompts ask the same question.
    QCOMPARE(f.messages.texts(), QStringList(2, QStringLiteral("Delete record?")));
    // The same preset made twice is two rows; deleting one leaves the other.
    QCOMPARE(rows(f.folder, QStringLiteral("select wz from zb1")),
             QStringList({QStringLiteral("Anna"), QStringLiteral("Ben")}));
    QCOMPARE(window.bsSkinDBGrid1->model()->rowCount(), 2);
}

void PresetWinnersTest::presetListWithoutTheStoreSaysWhy_data()
{
    QTest::addColumn<bool>("photo");
    QTest::newRow("TFormZB") << true;
    QTest::newRow("TFormZB1") << false;
}

void PresetWinnersTest::presetListWithoutTheStoreSaysWhy()
{
    QFETCH(bool, photo);
    // Built with false, the folder has no db.MDB, as the expected error text shows.
    ProgramFolder folder(false);
    MessageRecorder messages;
    const std::unique_ptr<PresetWindow> window = shownPresetWindow(photo);
    // The grade list reports through its statement routine; the preset list in the error box.
    QStringList errors;
    // Only error-kind requests are counted, so whatever the grade list reports does not appear
    // here.
    for (const MessageBoxes::Request &request : messages.requests()) {
        if (request.kind == MessageBoxes::Kind::Error)
            errors.append(request.text);
    }
    QCOMPARE(errors, QStringList{QStringLiteral("Could not find file '%1'.").arg(folder.file(QStringLiteral("db.MDB")))});
    // When the store cannot be opened, the grid is left with no model.
    QVERIFY(!window->bsSkinDBGrid1->model());
}

void PresetWinnersTest::f2PresetsThroughTheWindowOfTheModeInForce_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("photo mode") << 0;
    QTest::newRow("name mode") << 1;
}

void PresetWinnersTest::f2PresetsThroughTheWindowOfTheModeInForce()
{
    QFETCH(int, mode);
    // The main form's fixture provides the folder and the mode. The Options dialog is then built
    // separately.
    FormFixture main(DrawSettings(mode));
    const QString path = writeFile(main.folder, QStringLiteral("boss.jpg"));
    TForm3 dialog(new FakePlayer);
    dialog.show();
    QString opened;
    // The callback runs when a modal window opens. It makes one preset with the second grade, then
    // closes the window with the back button so that the modal call returns.
    onModal([&](QWidget *modal) {
        auto *window = qobject_cast<PresetWindow *>(modal);
        QVERIFY(window);
        opened = QString::fromLatin1(window->metaObject()->className());
        QCOMPARE(window->windowTitle(), Caption);
        window->bsSkinComboBox1->setCurrentIndex(1);
        window->bsSkinEdit1->setText(mode == 0 ? path : QStringLiteral("Boss"));
        window->bsSkinButton1->click();
        window->bsSkinButton2->click();
    });
    // F2 on a control of the Options dialog opens the preset window for the current mode.
    QTest::keyClick(dialog.bsSkinXFormButton1, Qt::Key_F2);

    // Mode 0 opens the picture window and mode 1 the text window.
    QCOMPARE(opened, mode == 0 ? QStringLiteral("TFormZB") : QStringLiteral("TFormZB1"));
    QVERIFY(dialog.isVisible());
    QVERIFY(main.messages.texts().isEmpty());
    // Only the table belonging to the current mode receives the row; the other stays empty.
    if (mode == 0) {
        QCOMPARE(rows(main.folder, QStringLiteral("select filename,class from zb")),
                 QStringList{path + QStringLiteral("|Second Prize")});
        QCOMPARE(rows(main.folder, QStringLiteral("select count(*) from zb1")), QStringList{QStringLiteral("0")});
    } else {
        QCOMPARE(rows(main.folder, QStringLiteral("select wz,prize from zb1")),
                 QStringList{QStringLiteral("Boss|Second Prize")});
        QCOMPARE(rows(main.folder, QStringLiteral("select count(*) from zb")), QStringList{QStringLiteral("0")});
    }
}

void PresetWinnersTest::everyControlHasAnAccessibleName_data()
{
    QTest::addColumn<bool>("photo");
    QTest::newRow("TFormZB") << true;
    QTest::newRow("TFormZB1") << false;
}

void PresetWinnersTest::everyControlHasAnAccessibleName()
{
    QFETCH(bool, photo);
    PresetFixture f;
    const std::unique_ptr<PresetWindow> window = shownPresetWindow(photo);
    // Checks all descendant widgets, not only direct children.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        // The grid's corner and a combo box's own parts are named through their owners.
        if (qobject_cast<QTableView *>(child->parentWidget()) || qobject_cast<QComboBox *>(child->parentWidget()))
            continue;
        // Only buttons, line edits, combo boxes and grids must have a name. Labels and containers
        // are skipped. A failure reports the widget's class.
        if (qobject_cast<QAbstractButton *>(child) || qobject_cast<QLineEdit *>(child)
            || qobject_cast<QComboBox *>(child) || qobject_cast<QTableView *>(child))
            QVERIFY2(!accessibleName(child).isEmpty(), child->metaObject()->className());
    }
    // The edit takes its accessible name from the field label's text.
    QCOMPARE(accessibleName(window->bsSkinEdit1), window->FieldLabel->text());
    // Here a combo box reads out its item, and its label through the label relation.
    QAccessibleInterface *grades = QAccessible::queryAccessibleInterface(window->bsSkinComboBox1);
    QStringList labels;
    // Each relation is a pair of the other interface and the relation kind; only the other side's
    // name is collected.
    for (const auto &[other, relation] : grades->relations(QAccessible::Label))
        labels.append(other->text(QAccessible::Name));
    QCOMPARE(labels, QStringList{QStringLiteral("预设定中奖等级")});
    QCOMPARE(accessibleName(window->bsSkinButton1), QStringLiteral("预设定"));
    QCOMPARE(accessibleName(window->bsSkinButton2), QStringLiteral("返回"));
    QCOMPARE(accessibleName(window->bsSkinDBGrid1), QStringLiteral("已经预先设定人员名单："));
    if (photo)
        QCOMPARE(accessibleName(static_cast<TFormZB *>(window.get())->bsSkinSpeedButton1), QStringLiteral("查找照片"));
}

QTEST_MAIN(PresetWinnersTest)
#include "test_presetwinners.moc"

/*
 * Base dialog for the preset-winner windows. The constructor builds the explanation, the field
 * row, the grade row, the two buttons and a fixed-height lower pane whose grid lists the rows of
 * the table named by the subclass. FormCreate, called once the controls exist, applies the skin,
 * fills the grade combo from table jxmc and opens the grid. The preset button calls the subclass's
 * WritePreset and, when it returns true, rereads the grid and empties the field; the return button
 * closes the window.
 */
#include "winners/PresetWindow.h"

#include "common/Uglobal.h"
#include "data/routines/StatementRoutines.h"
#include "entries/RecordNavigator.h"
#include "entries/RowidTableModel.h"
#include "entries/ViewConnection.h"
#include "platform/MessageBoxes.h"
#include "platform/skin/SkinLoader.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlError>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Height in pixels of the lower pane; the stretch above it absorbs extra height, so a taller
// window widens the gap above the list, not the grid.
constexpr int LowerPaneHeight = 243;

}

PresetWindow::PresetWindow(const QString &explanation, const QString &fieldLabel, const QString &tableName,
                           const QList<GridColumn> &columns, QSize clientSize, QWidget *parent)
    : QDialog(parent), m_tableName(tableName), m_columns(columns)
{
    setWindowTitle(QStringLiteral("作弊模式(本功能仅用于娱乐)"));
    setModal(true);

    bsSkinStdLabel1 = new QLabel(explanation, this);
    bsSkinStdLabel1->setWordWrap(true);

    FieldLabel = new QLabel(fieldLabel, this);
    bsSkinEdit1 = new QLineEdit(this);
    FieldLabel->setBuddy(bsSkinEdit1);
    // Kept as a member so a subclass can put its own find button beside the field through
    // FieldRow.
    m_fieldRow = new QHBoxLayout;
    m_fieldRow->addWidget(FieldLabel);
    m_fieldRow->addWidget(bsSkinEdit1, 1);

    GradeLabel = new QLabel(QStringLiteral("预设定中奖等级"), this);
    bsSkinComboBox1 = new QComboBox(this);
    bsSkinComboBox1->setEditable(false);
    bsSkinComboBox1->setToolTip(QStringLiteral("奖项等级(请设置后再抽奖)"));
    bsSkinComboBox1->setMinimumContentsLength(20);
    GradeLabel->setBuddy(bsSkinComboBox1);
    auto *gradeRow = new QHBoxLayout;
    gradeRow->addWidget(GradeLabel);
    gradeRow->addWidget(bsSkinComboBox1);
    gradeRow->addStretch();

    bsSkinButton1 = new QPushButton(QStringLiteral("预设定"), this);
    bsSkinButton2 = new QPushButton(QStringLiteral("返回"), this);
    // Enter in the field must not preset or close behind the operator's back.
    for (QPushButton *button : {bsSkinButton1, bsSkinButton2})
        button->setAutoDefault(false);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(bsSkinButton1);
    buttonRow->addWidget(bsSkinButton2);

    auto *lowerPane = new QWidget(this);
    lowerPane->setFixedHeight(LowerPaneHeight);
    ListLabel = new QLabel(QStringLiteral("已经预先设定人员名单："), lowerPane);
    bsSkinDBNavigator1 = new RecordNavigator(RecordNavigator::AllButtons, lowerPane);
    bsSkinDBGrid1 = new QTableView(lowerPane);
    // The grid is read-only: no edit can start in its cells.
    bsSkinDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bsSkinDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    bsSkinDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    bsSkinDBGrid1->setAccessibleName(QStringLiteral("已经预先设定人员名单："));
    ListLabel->setBuddy(bsSkinDBGrid1);
    auto *lowerLayout = new QVBoxLayout(lowerPane);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(ListLabel);
    lowerLayout->addWidget(bsSkinDBNavigator1);
    lowerLayout->addWidget(bsSkinDBGrid1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bsSkinStdLabel1);
    layout->addLayout(m_fieldRow);
    layout->addLayout(gradeRow);
    layout->addLayout(buttonRow);
    layout->addStretch();
    layout->addWidget(lowerPane);

    connect(bsSkinButton1, &QPushButton::clicked, this, &PresetWindow::bsSkinButton1Click);
    connect(bsSkinButton2, &QPushButton::clicked, this, &PresetWindow::bsSkinButton2Click);

    // The window takes the given client size and is centred on the primary screen's available
    // area; with no primary screen it is left where the window system places it.
    resize(clientSize);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void PresetWindow::FormCreate()
{
    // Needs the controls the constructor makes, since it fills the combo and the grid.
    SkinLoader::applySkin(this, SkinFile);
    FillGradeCombo();
    OpenPresetTable();
}

void PresetWindow::FillGradeCombo()
{
    QString result;
    // OpenQuery reports through result; anything other than SuccessResult leaves the combo cleared
    // and the query not read.
    OpenQuery(QStringLiteral("select name from jxmc"), result, ADOQuery1);
    bsSkinComboBox1->clear();
    if (result != SuccessResult)
        return;
    for (; !ADOQuery1.eof(); ADOQuery1.next())
        bsSkinComboBox1->addItem(ADOQuery1.field(0).toString());
    ADOQuery1.close();
    // With no grades the current index is -1, so no grade is shown as chosen.
    bsSkinComboBox1->setCurrentIndex(bsSkinComboBox1->count() > 0 ? 0 : -1);
}

void PresetWindow::OpenPresetTable()
{
    // The model is made once, on the first open with a view connection; later calls reuse it and
    // only set the table and select again. Without a connection the grid stays without a model.
    if (!PresetTable) {
        const std::optional<QSqlDatabase> db = ViewConnection();
        if (!db)
            return;
        // Presets have no key; the same preset made twice is still two rows.
        PresetTable = new RowidTableModel(this, *db);
        // OnManualSubmit keeps changes made in the model pending until they are submitted.
        PresetTable->setEditStrategy(QSqlTableModel::OnManualSubmit);
        bsSkinDBGrid1->setModel(PresetTable);
        bsSkinDBNavigator1->setView(bsSkinDBGrid1);
    }
    PresetTable->setTable(m_tableName);
    if (!PresetTable->select()) {
        MessageBoxes::ShowErrorBox(PresetTable->lastError().text());
        return;
    }
    // The rowid column the model adds stays hidden from the grid.
    bsSkinDBGrid1->setColumnHidden(PresetTable->rowidColumn(), true);
    // Widths are given in characters: displayChars 12 with an average character width of 7 pixels
    // makes a column 84 pixels wide.
    const int charWidth = bsSkinDBGrid1->fontMetrics().averageCharWidth();
    for (const GridColumn &column : m_columns) {
        // A listed column that the table lacks is skipped, not reported.
        const int index = PresetTable->record().indexOf(QLatin1String(column.name));
        if (index < 0)
            continue;
        PresetTable->setHeaderData(index, Qt::Horizontal, column.title);
        if (column.displayChars > 0)
            bsSkinDBGrid1->setColumnWidth(index, column.displayChars * charWidth);
    }
    // Moves to the first row so the grid opens with a current row.
    if (PresetTable->rowCount() > 0)
        bsSkinDBNavigator1->first();
}

// Clearing drops the model's rows before the open, so the table is read anew, including the row
// just written.
void PresetWindow::ReopenPresetTable()
{
    if (PresetTable)
        PresetTable->clear();
    OpenPresetTable();
}

void PresetWindow::bsSkinButton1Click()
{
    // The field is emptied only when WritePreset returns true and after the list is reread, so a
    // refused preset leaves the typed text for correction.
    MessageBoxes::RunReportingErrors([this] {
        if (!WritePreset())
            return;
        ReopenPresetTable();
        bsSkinEdit1->clear();
    });
}

void PresetWindow::bsSkinButton2Click()
{
    close();
}

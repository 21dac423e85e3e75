/*
 * Builds the name-mode winners dialog: a command strip, a record navigator and a read-only grid
 * over a WinnersQuery snapshot of table wz. The constructor creates the widgets before FormCreate,
 * which gives the grid its model and ties the navigator to the grid. The grid's ListStatement and
 * the report's ReportStatement share the Placed clauses, so print, workbook and screen list the
 * winners in one order. The columns kept in m_markingColumns are shared by the selection follower
 * and the Mark absent command. The query is cleared whenever the dialog finishes.
 */
#include "winners/TFormMDWZ.h"

#include "common/Uglobal.h"
#include "entries/RecordNavigator.h"
#include "journal/JournalWindow.h"
#include "platform/MessageBoxes.h"
#include "platform/skin/SkinLoader.h"
#include "winners/DrawnOfQuantity.h"
#include "winners/WinnersExport.h"
#include "winners/WinnersQuery.h"
#include "winners/WinnersWindowParts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Within a grade the winners stand as the room saw them: draw by draw, each in screen order as
// the journal lists it (the latest draw that named a row places it). Rows no draw names, such
// as winners from before the journal, come first, by row.
const QString Placed = QStringLiteral(
    " from wz left join (select cast(json_extract(w.value, '$.id') as integer) as id,"
    " max(j.seq * 100000 + w.key) as place from journal j, json_each(j.winners) w"
    " where j.kind = 'draw' and j.mode = 'names' group by 1) placed on placed.id = wz.id"
    " where wz.prize is not null order by wz.prize, placed.place, wz.id");
// Only wz's own columns are selected, so the grid's column numbers follow wz's table order. As for
// place: a draw with journal seq 3 that lists a row second (json key 1) gives it 300001, and a
// later draw with seq 4 gives at least 400000, which max keeps.
const QString ListStatement = QStringLiteral("select wz.*") + Placed;
// Printed and exported alike: the window's winners in the window's order, name before grade.
const QString ReportStatement = QStringLiteral("select ") + WinnersWindowParts::MarkedName(QStringLiteral("wz.wz"))
                                + QStringLiteral(" as name,wz.prize as class") + Placed;

// Positions in the select's result: wz's first three columns are taken as the id, the name and the
// grade.
enum Column { IdColumn, NameColumn, ClassColumn };

// Display widths in characters of the grid's font.
constexpr int NameChars = 77;
// FormCreate multiplies these by the grid font's average character width: at 7 px that makes the
// name column 539 px and the class column 105 px.
constexpr int ClassChars = 15;

}

// CreateControls must run first, because FormCreate uses the grid, the navigator and the actions
// it makes.
TFormMDWZ::TFormMDWZ(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Winners"));
    CreateControls();
    FormCreate();
}

void TFormMDWZ::CreateControls()
{
    ActionPrint = new QAction(QStringLiteral("&Print"), this);
    connect(ActionPrint, &QAction::triggered, this, &TFormMDWZ::ActionPrintExecute);
    ActionExport = new QAction(QStringLiteral("&Export as excel"), this);
    connect(ActionExport, &QAction::triggered, this, &TFormMDWZ::ActionExportExecute);
    ActionAbsent = AbsentMarking::CreateAction(this);
    connect(ActionAbsent, &QAction::triggered, this, &TFormMDWZ::ActionAbsentExecute);

    auto *strip = new QWidget(this);
    strip->setFixedHeight(33);
    strip->setAccessibleName(QStringLiteral("Toolbar"));
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(2, 2, 2, 2);
    PrintButton = WinnersWindowParts::CommandButton(ActionPrint, strip);
    ExportButton = WinnersWindowParts::CommandButton(ActionExport, strip);
    stripLayout->addWidget(PrintButton);
    stripLayout->addWidget(ExportButton);
    AbsentButton = AbsentMarking::CommandButton(ActionAbsent, strip);
    stripLayout->addWidget(AbsentButton);
    stripLayout->addWidget(JournalWindow::OpenButton(strip));
    stripLayout->addStretch();

    bsSkinDBNavigator1 = new RecordNavigator(RecordNavigator::First | RecordNavigator::Prior | RecordNavigator::Next
                                                 | RecordNavigator::Last,
                                             this);
    bsSkinDBGrid1 = new QTableView(this);
    WinnersWindowParts::SetUpGrid(bsSkinDBGrid1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addWidget(bsSkinDBNavigator1);
    // A stretch factor of 1 gives the grid all the height the strip and the navigator leave.
    layout->addWidget(bsSkinDBGrid1, 1);
    // Runs after the layout is set, so the dialog is resized to 688 x 453 and centred with its
    // contents already in place.
    WinnersWindowParts::PlaceWindow(this);
}

void TFormMDWZ::FormCreate()
{
    SkinLoader::applySkin(this, SkinFile);
    ADOQuery1 = new WinnersQuery(ListStatement, this);
    // The result is kept rather than acted on here, so that the headers, the hidden id and the
    // widths are set up even when the select fails.
    const bool opened = ADOQuery1->open();
    ADOQuery1->setHeaderData(NameColumn, Qt::Horizontal, QStringLiteral("Name"));
    ADOQuery1->setHeaderData(ClassColumn, Qt::Horizontal, QStringLiteral("Class"));
    bsSkinDBGrid1->setModel(ADOQuery1);
    bsSkinDBNavigator1->setView(bsSkinDBGrid1);
    bsSkinDBGrid1->setColumnHidden(IdColumn, true);
    // The absent mark comes with the row; it shows as the struck-out name, not as a column.
    const int absentColumn = ADOQuery1->record().indexOf(QStringLiteral("absent"));
    // indexOf gives -1 when the select has no absent column; then no row is struck out, and -1 is
    // what m_markingColumns records.
    if (absentColumn >= 0) {
        bsSkinDBGrid1->setColumnHidden(absentColumn, true);
        ADOQuery1->markAbsentRows(NameColumn, absentColumn);
    }
    m_markingColumns = {IdColumn, NameColumn, ClassColumn, absentColumn};
    const int charWidth = bsSkinDBGrid1->fontMetrics().averageCharWidth();
    bsSkinDBGrid1->setColumnWidth(NameColumn, NameChars * charWidth);
    bsSkinDBGrid1->setColumnWidth(ClassColumn, ClassChars * charWidth);
    // The error box comes after the grid is fully set up. On success, the navigator moves to the
    // first record only when there is a row.
    if (!opened)
        MessageBoxes::ShowErrorBox(ADOQuery1->errorText());
    else if (ADOQuery1->rowCount() > 0)
        bsSkinDBNavigator1->first();
    AbsentMarking::FollowSelection(ActionAbsent, bsSkinDBGrid1, ADOQuery1, m_markingColumns);
}

void TFormMDWZ::ActionPrintExecute()
{
    // Print and Export pass the same statement, so both list the same columns in the same order.
    WinnersWindowParts::PrintWinners(DrawnOfQuantity::WithDrawnOfQuantity(ReportStatement, DrawnOfQuantity::Winners::Names));
}

void TFormMDWZ::ActionExportExecute()
{
    WinnersExport::ExportWinners(this, DrawnOfQuantity::WithDrawnOfQuantity(ReportStatement, DrawnOfQuantity::Winners::Names), false);
}

void TFormMDWZ::ActionAbsentExecute()
{
    AbsentMarking::MarkSelected(bsSkinDBGrid1, ADOQuery1, WinnerTable::Names, m_markingColumns);
}

void TFormMDWZ::FormClose()
{
    // Drops the rows read when the window opened.
    ADOQuery1->clear();
}

// QDialog's accept and reject both finish through done, and so does closing the window, so
// FormClose runs however the dialog ends.
void TFormMDWZ::done(int result)
{
    FormClose();
    QDialog::done(result);
}

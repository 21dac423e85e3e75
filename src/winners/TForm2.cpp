/*
 * The photo-mode winners window. A splitter holds a toolbar strip, a navigator and a grid on the
 * left, over the photo table's rows that have a class, and a picture box on the right showing the
 * current winner's photo file. The constructor builds the controls first, then FormCreate opens
 * the list and connects to the grid. Moving the current row or resizing the picture reloads the
 * photo. Print and Export hand statements widened by DrawnOfQuantity to the shared winners parts,
 * and Mark absent goes through AbsentMarking with the list and its column positions.
 */
#include "winners/TForm2.h"

#include "common/Uglobal.h"
#include "entries/RecordNavigator.h"
#include "journal/JournalWindow.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureBox.h"
#include "platform/skin/SkinLoader.h"
#include "winners/AbsentMarking.h"
#include "winners/DrawnOfQuantity.h"
#include "winners/WinnersExport.h"
#include "winners/WinnersQuery.h"
#include "winners/WinnersWindowParts.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The row's id and absent mark follow the listed columns, left out of the list: marking needs them.
const QString ListStatement =
    QStringLiteral("select xm,class,photo,filename,id,absent from photo where class is not null  order by class");
// Print and export read the name through WinnersWindowParts::MarkedName rather than bare xm; only
// rows with a class appear, ordered by class.
const QString PrintStatement = QStringLiteral("select class ,") + WinnersWindowParts::MarkedName(QStringLiteral("xm"))
                               + QStringLiteral(" as name from photo where class is not null order by class");
const QString ExportStatement = QStringLiteral("select class,") + WinnersWindowParts::MarkedName(QStringLiteral("xm"))
                                + QStringLiteral(" as name,filename from photo where class is not null order by class");

// Positions follow ListStatement's select order: xm 0, class 1, photo 2, filename 3, id 4, absent
// 5.
enum Column { NameColumn, ClassColumn, PhotoColumn, FileNameColumn, IdColumn, AbsentColumn };
// FileNameColumn is 3, so ListedColumns is 4 and keepColumnsOut leaves columns 4 and 5, id and
// absent, out of the list.
constexpr int ListedColumns = FileNameColumn + 1;
// Columns takes id, name, grade, absent in that order; class serves as the grade.
const AbsentMarking::Columns MarkingColumns{IdColumn, NameColumn, ClassColumn, AbsentColumn};

}

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Winners"));
    CreateControls();
    FormCreate();
}

void TForm2::CreateControls()
{
    ActionPrint = new QAction(QStringLiteral("&Print"), this);
    connect(ActionPrint, &QAction::triggered, this, &TForm2::ActionPrintExecute);
    ActionExport = new QAction(QStringLiteral("&Export as excel"), this);
    connect(ActionExport, &QAction::triggered, this, &TForm2::ActionExportExecute);
    ActionAbsent = AbsentMarking::CreateAction(this);
    connect(ActionAbsent, &QAction::triggered, this, &TForm2::ActionAbsentExecute);

    LeftPane = new QWidget;
    LeftPane->setAccessibleName(QStringLiteral("Winners list"));
    auto *strip = new QWidget(LeftPane);
    strip->setFixedHeight(32);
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
                                             LeftPane);
    bsSkinDBGrid1 = new QTableView(LeftPane);
    WinnersWindowParts::SetUpGrid(bsSkinDBGrid1);

    auto *leftLayout = new QVBoxLayout(LeftPane);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addWidget(strip);
    leftLayout->addWidget(bsSkinDBNavigator1);
    leftLayout->addWidget(bsSkinDBGrid1, 1);

    // Created without a parent; the splitter takes ownership when it is added, as with LeftPane.
    Image1 = new PictureBox;
    Image1->setProportional(true);
    Image1->setAccessibleName(QStringLiteral("Picture"));
    // The window watches the picture's events to catch its resizes; see eventFilter.
    Image1->installEventFilter(this);

    bsSkinSplitter1 = new QSplitter(Qt::Horizontal, this);
    bsSkinSplitter1->setAccessibleName(QStringLiteral("Splitter"));
    bsSkinSplitter1->addWidget(LeftPane);
    bsSkinSplitter1->addWidget(Image1);
    // Only the picture pane stretches when the window grows; both panes start at 344 pixels.
    bsSkinSplitter1->setStretchFactor(1, 1);
    bsSkinSplitter1->setSizes({344, 344});

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bsSkinSplitter1);
    WinnersWindowParts::PlaceWindow(this);
}

void TForm2::FormCreate()
{
    ADOQuery1 = new WinnersQuery(ListStatement, this);
    ADOQuery1->keepColumnsOut(ListedColumns);
    // The result is kept and reported only after the grid and connections are set up, so a failed
    // open still leaves a working window.
    const bool opened = ADOQuery1->open();
    ADOQuery1->setHeaderData(NameColumn, Qt::Horizontal, QStringLiteral("Name"));
    ADOQuery1->setHeaderData(ClassColumn, Qt::Horizontal, QStringLiteral("Class"));
    ADOQuery1->setHeaderData(PhotoColumn, Qt::Horizontal, QStringLiteral("photo"));
    ADOQuery1->setHeaderData(FileNameColumn, Qt::Horizontal, QStringLiteral("filename"));
    // Rows with an absent mark are shown marked in the name column.
    ADOQuery1->markAbsentRows(NameColumn, AbsentColumn);
    bsSkinDBGrid1->setModel(ADOQuery1);
    bsSkinDBNavigator1->setView(bsSkinDBGrid1);
    // The selection model exists only once setModel has run, so this connection must follow it.
    connect(bsSkinDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TForm2::ADOQuery1AfterScroll);
    // Also needs the grid's selection model, hence after setModel.
    AbsentMarking::FollowSelection(ActionAbsent, bsSkinDBGrid1, ADOQuery1, MarkingColumns);
    // On success moving to the first row makes it current, which fires currentRowChanged and loads
    // its photo.
    if (!opened)
        MessageBoxes::ShowErrorBox(ADOQuery1->errorText());
    else if (ADOQuery1->rowCount() > 0)
        bsSkinDBNavigator1->first();
    SkinLoader::applySkin(this, SkinFile);
}

void TForm2::ADOQuery1AfterScroll()
{
    ShowSelectedPhoto();
}

void TForm2::ShowSelectedPhoto()
{
    const int row = bsSkinDBGrid1->currentIndex().row();
    // With an empty list or no current row the picture is left as it is.
    if (ADOQuery1->rowCount() == 0 || row < 0)
        return;
    const QString path = ADOQuery1->data(ADOQuery1->index(row, FileNameColumn)).toString();
    Image1->showFile(path);
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    // The picture is decoded for the pane's size, so a resized pane decodes it anew.
    if (watched == Image1 && event->type() == QEvent::Resize && Image1->hasPicture())
        ShowSelectedPhoto();
    // The event is always passed on; the filter never consumes it.
    return QDialog::eventFilter(watched, event);
}

void TForm2::ActionPrintExecute()
{
    // Photos mode counts a grade's drawn prizes from table prize when the column is added.
    WinnersWindowParts::PrintWinners(DrawnOfQuantity::WithDrawnOfQuantity(PrintStatement, DrawnOfQuantity::Winners::Photos));
}

void TForm2::ActionExportExecute()
{
    WinnersExport::ExportWinners(this, DrawnOfQuantity::WithDrawnOfQuantity(ExportStatement, DrawnOfQuantity::Winners::Photos), true);
}

void TForm2::ActionAbsentExecute()
{
    // WinnerTable::Photos names the photo table as the one the mark is written to.
    AbsentMarking::MarkSelected(bsSkinDBGrid1, ADOQuery1, WinnerTable::Photos, MarkingColumns);
}

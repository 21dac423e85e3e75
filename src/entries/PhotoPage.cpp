/*
 * Builds the photo page and runs its commands: picking the photo folder, importing its pictures,
 * clearing the list, and deleting single rows through the navigator. Import goes from the button
 * through LeaveOutKnownPhotos to a PhotoImport run; the run's fileDone and finished signals feed
 * the error list, the preview and the count line. While a run is held in m_import, ImportRunning
 * is true, the page's controls are disabled and every command returns at once. ADOTablePhoto is
 * created lazily by OpenPhotoView and stays null when no connection is at hand, so every user of
 * it checks first.
 */
#include "entries/PhotoPage.h"

#include "common/ProgramFolders.h"
#include "common/Uglobal.h"
#include "data/JournalEntry.h"
#include "data/Statement.h"
#include "data/routines/StatementRoutines.h"
#include "platform/pictures/SlotPictures.h"
#include "entries/ParticipantsClear.h"
#include "entries/PhotoCompressor.h"
#include "entries/PhotoFiles.h"
#include "entries/PhotoImport.h"
#include "entries/PhotoSources.h"
#include "entries/RecordNavigator.h"
#include "entries/ViewConnection.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureBox.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The grid's "Name" column is as wide as this many characters.
const int NameColumnChars = 50;

// The error log is written to the program's data folder under this name by writeErrorLog.
const QString ErrorLogName = QStringLiteral("error.txt");

// The grid shows the name and the file; the other fields stay hidden.
void showOnlyNameAndFile(QTableView *grid, QSqlTableModel *model)
{
    const QSqlRecord fields = model->record();
    // Each column is hidden unless its field is named xm or filename.
    for (int column = 0; column < fields.count(); ++column) {
        const QString field = fields.fieldName(column);
        grid->setColumnHidden(column, field != QLatin1String("xm") && field != QLatin1String("filename"));
    }
    const int name = fields.indexOf(QStringLiteral("xm"));
    model->setHeaderData(name, Qt::Horizontal, QStringLiteral("Name"));
    model->setHeaderData(fields.indexOf(QStringLiteral("filename")), Qt::Horizontal, QStringLiteral("filename"));
    // The width is the font's average character width times NameColumnChars.
    grid->setColumnWidth(name, grid->fontMetrics().averageCharWidth() * NameColumnChars);
}

}

// The resizer time limit starts at RunAndWaitTimeLimitMs and can be changed later through
// setResizerTimeLimit.
PhotoPage::PhotoPage(QWidget *settingsControls, QWidget *parent)
    : QWidget(parent), m_resizerTimeLimitMs(RunAndWaitTimeLimitMs)
{
    auto *folderLabel = new QLabel(QStringLiteral("Photo folder"), this);
    bsSkinEditPhotoPath = new QLineEdit(this);
    bsSkinEditPhotoPath->setToolTip(QStringLiteral(
        "Click import button, the jpg format photos  in this folder will be import into the software used to draw."));
    folderLabel->setBuddy(bsSkinEditPhotoPath);
    bsSkinSpeedButton2 = new QToolButton(this);
    bsSkinSpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    bsSkinSpeedButton2->setToolTip(QStringLiteral("Select a photo folder location"));
    bsSkinSpeedButton2->setAccessibleName(bsSkinSpeedButton2->toolTip());
    bsSkinButton5 = new QPushButton(QStringLiteral("&Import"), this);
    bsSkinButton5->setToolTip(QStringLiteral("To import photos into the system used to draw"));
    bsSkinButton7 = new QPushButton(QStringLiteral("&Clear"), this);
    bsSkinButton7->setToolTip(QStringLiteral("Empty all pictures used to draw"));
    // The accessible name drops the '&' shortcut marker, so "&Import" reads as "Import". With auto
    // default off, a focused button does not become the default button that Enter presses in a
    // dialog.
    for (QPushButton *button : {bsSkinButton5, bsSkinButton7}) {
        button->setAccessibleName(button->text().remove(QLatin1Char('&')));
        button->setAutoDefault(false);
    }
    bsSkinCheckRadioBoxAutoCompress = new QCheckBox(QStringLiteral("Automatically compress images"), this);
    bsSkinCheckRadioBoxAutoCompress->setChecked(true);

    // The navigator has no Insert or Refresh button; rows come only from an import.
    bsSkinDBNavigator3 = new RecordNavigator(RecordNavigator::First | RecordNavigator::Prior | RecordNavigator::Next
                                                 | RecordNavigator::Last | RecordNavigator::Delete
                                                 | RecordNavigator::Edit | RecordNavigator::Post
                                                 | RecordNavigator::Cancel,
                                             this);
    bsSkinDBGrid3 = new QTableView(this);
    bsSkinDBGrid3->setAccessibleName(QStringLiteral("Photos"));
    bsSkinDBGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    bsSkinDBGrid3->setSelectionMode(QAbstractItemView::SingleSelection);
    bsSkinDBGrid3->horizontalHeader()->setStretchLastSection(true);
    ImagePhoto = new PictureBox(this);
    ImagePhoto->setProportional(true);
    ImagePhoto->setMinimumSize(160, 120);
    bsSkinStdLabel6 = new QLabel(CountLine(), this);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(bsSkinEditPhotoPath, 1);
    folderRow->addWidget(bsSkinSpeedButton2);
    folderRow->addWidget(bsSkinButton5);
    folderRow->addWidget(bsSkinButton7);
    auto *settingsRow = new QHBoxLayout;
    settingsRow->addWidget(settingsControls, 1);
    settingsRow->addWidget(bsSkinCheckRadioBoxAutoCompress, 0, Qt::AlignTop);
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(bsSkinDBGrid3, 3);
    listRow->addWidget(ImagePhoto, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addLayout(settingsRow);
    layout->addWidget(bsSkinDBNavigator3);
    layout->addLayout(listRow, 1);
    layout->addWidget(bsSkinStdLabel6);

    connect(bsSkinSpeedButton2, &QToolButton::clicked, this, &PhotoPage::bsSkinSpeedButton2Click);
    connect(bsSkinButton5, &QPushButton::clicked, this, &PhotoPage::bsSkinButton5Click);
    connect(bsSkinButton7, &QPushButton::clicked, this, &PhotoPage::bsSkinButton7Click);
    // A new current row or a post shows that row's picture; the delete pair hands the doomed row's
    // file over to the removal of its copy.
    connect(bsSkinDBNavigator3, &RecordNavigator::currentRowChanged, this, &PhotoPage::ShowCurrentPhoto);
    connect(bsSkinDBNavigator3, &RecordNavigator::afterPost, this, &PhotoPage::ShowCurrentPhoto);
    connect(bsSkinDBNavigator3, &RecordNavigator::beforeDelete, this, &PhotoPage::ADOTablePhotoBeforeDelete);
    connect(bsSkinDBNavigator3, &RecordNavigator::afterDelete, this, &PhotoPage::ADOTablePhotoAfterDelete);
}

PhotoPage::~PhotoPage()
{
    // A run still going is cancelled; its file under way is finished first.
    if (m_import) {
        delete m_import;
        // Because importFinished never runs for a run deleted here, this balances the busy cursor
        // set in importFiles.
        QApplication::restoreOverrideCursor();
    }
}

QProgressDialog *PhotoPage::importProgress() const
{
    return m_import ? m_import->progress() : nullptr;
}

void PhotoPage::OpenPhotoView()
{
    // The model is made once, on the first call; without a connection it stays null and callers
    // must check again.
    if (!ADOTablePhoto) {
        const std::optional<QSqlDatabase> db = ViewConnection();
        if (!db)
            return;
        ADOTablePhoto = new QSqlTableModel(this, *db);
        ADOTablePhoto->setTable(QStringLiteral("photo"));
        // With manual submit, edits are held in the model until the navigator posts them.
        ADOTablePhoto->setEditStrategy(QSqlTableModel::OnManualSubmit);
        bsSkinDBGrid3->setModel(ADOTablePhoto);
        showOnlyNameAndFile(bsSkinDBGrid3, ADOTablePhoto);
        bsSkinDBNavigator3->setView(bsSkinDBGrid3);
    }
    // Unposted edits and the navigator's inserted-row marker are dropped before the table is read
    // again.
    bsSkinDBNavigator3->discardChanges();
    // On a failed read the error is shown and the rows are not fetched.
    if (!ADOTablePhoto->select()) {
        MessageBoxes::ShowErrorBox(ADOTablePhoto->lastError().text());
        return;
    }
    // A table read only in part keeps the database locked for reading, and the names
    // import, which writes on a connection of its own, could never finish.
    while (ADOTablePhoto->canFetchMore())
        ADOTablePhoto->fetchMore();
}

int PhotoPage::photoRows() const
{
    // Without an open view the count is 0.
    if (!ADOTablePhoto)
        return 0;
    QSqlQuery query(ADOTablePhoto->database());
    // The table is counted with SQL, because the model may not have fetched every row; if that
    // query fails, the rows the model holds are counted instead.
    if (!query.exec(QStringLiteral("select count(*) from photo")) || !query.next())
        return ADOTablePhoto->rowCount();
    return query.value(0).toInt();
}

void PhotoPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The count line is brought up to date each time the page is shown.
    bsSkinTabSheet2Show();
}

void PhotoPage::bsSkinTabSheet2Show()
{
    if (ADOTablePhoto)
        bsSkinStdLabel6->setText(CountLine(photoRows(), QStringLiteral("   ")));
}

void PhotoPage::bsSkinSpeedButton2Click()
{
    // Like the other commands, this does nothing while a run is going on.
    if (ImportRunning())
        return;
    if (const std::optional<QString> chosen = Dialogs::SelectFolder(this, QStringLiteral("Select folder"),
                                                                     bsSkinEditPhotoPath->text()))
        bsSkinEditPhotoPath->setText(*chosen);
    // The text is checked even when the folder dialog was cancelled, since the current text stays
    // as it was.
    const QString text = bsSkinEditPhotoPath->text();
    // ".\Photos" names the folder Photos in the program folder.
    const QString folder = text.startsWith(QLatin1Char('.')) ? Folders().data + text.mid(2) : text;
    if (!QFileInfo(folder).isDir()) {
        MessageBoxes::ShowMessage(QStringLiteral("The folder does not exist!"));
        bsSkinEditPhotoPath->setFocus();
    }
}

void PhotoPage::bsSkinButton5Click()
{
    if (ImportRunning())
        return;
    MemoError.clear();
    QString folder = bsSkinEditPhotoPath->text();
    // The folder is given a trailing '/' before it is checked and listed.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!QFileInfo(folder).isDir()) {
        MessageBoxes::ShowMessage(QStringLiteral("Photo folder does not exist!"));
        bsSkinEditPhotoPath->setFocus();
        return;
    }
    QStringList files;
    // A count of zero from ListPictureFiles ends the command before any view is opened.
    if (ListPictureFiles(files, folder) == 0) {
        MessageBoxes::ShowMessage(QStringLiteral("Did not find  jpg format photo files!"));
        bsSkinEditPhotoPath->setFocus();
        return;
    }
    if (!ADOTablePhoto)
        OpenPhotoView();
    // The second check is needed because OpenPhotoView leaves the model null when no connection is
    // at hand.
    if (!ADOTablePhoto)
        return;
    // Adding rows posts the row being edited first, as appending to the view always did.
    if (bsSkinDBNavigator3->hasPendingChanges() && !bsSkinDBNavigator3->post())
        return;
    // Files already listed, and repeats of one source within the folder, are left out here; known
    // counts them for the summary.
    const Outcome<NewPhotoFiles> fresh = LeaveOutKnownPhotos(ADOTablePhoto->database(), files);
    if (!fresh.ok()) {
        MessageBoxes::ShowErrorBox(fresh.why());
        return;
    }
    importFiles(fresh.value().files, fresh.value().known);
}

void PhotoPage::importFiles(const QStringList &files, int known)
{
    // The options are read once when the run starts, so changing the checkbox later does not
    // affect the run.
    PhotoImportOptions options;
    options.compress = bsSkinCheckRadioBoxAutoCompress->isChecked();
    options.resizerTimeLimitMs = m_resizerTimeLimitMs;
    options.check = pictureCheck();
    // Nothing else writes photos while the import's modal progress is up, so the count line
    // follows from the rows added instead of a count of the table per file.
    m_counts = {int(files.size()), known, photoRows(), 0};
    // The busy cursor stays until importFinished or the destructor restores it.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_import = new PhotoImport(files, options, window());
    connect(m_import, &PhotoImport::fileDone, this, &PhotoPage::photoFileDone);
    connect(m_import, &PhotoImport::finished, this, &PhotoPage::importFinished);
    // Setting m_import before this call is what makes ImportRunning true for the commands and for
    // the dialog that receives the signal.
    setImportRunning(true);
}

void PhotoPage::photoFileDone(const PhotoFileOutcome &outcome)
{
    // Errors are appended in the order the files were done, which is list order.
    MemoError.append(outcome.errors);
    // A non-empty stored path means a row was added. For example, with 10 rows before the run and
    // 3 files stored, the line shows 13.
    if (!outcome.stored.isEmpty()) {
        ++m_counts.imported;
        ImagePhoto->showFile(outcome.stored);
    }
    bsSkinStdLabel6->setText(CountLine(m_counts.rowsBefore + m_counts.imported, QStringLiteral("    ")));
}

void PhotoPage::importFinished(bool cancelled)
{
    // The failure text is read before the run is released, since it lives in the run.
    const QString failure = m_import->failure();
    // deleteLater is used because this runs inside the run's own finished signal; m_import is
    // cleared at once so ImportRunning turns false.
    m_import->deleteLater();
    m_import = nullptr;
    QApplication::restoreOverrideCursor();
    // On failure none of the run's rows were kept. The view is read again, the count comes from
    // the table, and the summary and the error log are skipped.
    if (!failure.isEmpty()) {
        setImportRunning(false);
        OpenPhotoView();
        bsSkinStdLabel6->setText(CountLine(photoRows(), QStringLiteral("    ")));
        MessageBoxes::ShowErrorBox(QStringLiteral("Import failed: %1 No photo was added.").arg(failure));
        return;
    }
    // The grid catches up once; the last row added becomes current, as each post made it.
    if (m_counts.imported > 0) {
        // The view is read again only when rows were added; otherwise the grid already matches the
        // table.
        OpenPhotoView();
        bsSkinDBNavigator3->last();
    }
    setImportRunning(false);
    finishImport(m_counts.imported, m_counts.total, m_counts.known, cancelled);
}

void PhotoPage::finishImport(int imported, int total, int known, bool cancelled)
{
    // For example, with imported 4 and known 2, counts reads " 4 added, 2 skipped as already
    // imported."
    const QString skipped = QStringLiteral(" %1 skipped as already imported.").arg(known);
    const QString counts = QStringLiteral(" %1 added,").arg(imported) + skipped;
    // A cancelled run always gets its own message; a clean completion message follows only when
    // the run was not cancelled.
    if (cancelled) {
        MessageBoxes::ShowMessage(QStringLiteral("Import cancelled!%1 of %2 photo files were imported. There are %3 photos.")
                                      .arg(imported)
                                      .arg(total)
                                      .arg(photoRows())
                                  + skipped);
    }
    // When there are errors, the counts are added only for a run that was not cancelled, because
    // the cancel message has already given them; the log is then written and opened.
    if (!MemoError.isEmpty()) {
        MessageBoxes::ShowMessage(QStringLiteral("An error occurred when importing photo files!")
                                  + (cancelled ? QString() : counts));
        writeErrorLog();
    } else if (!cancelled) {
        MessageBoxes::ShowMessage(QStringLiteral("Import completed!There are %1 photos.").arg(photoRows()) + counts);
    }
}

void PhotoPage::writeErrorLog()
{
    const QString path = Folders().data + ErrorLogName;
    // QSaveFile replaces the log only on commit. If opening fails, commit fails too, and the
    // unable-to-write message is shown instead.
    QSaveFile log(path);
    if (log.open(QIODevice::WriteOnly)) {
        // Each line is written in the local 8-bit encoding and ends with CR LF.
        for (const QString &line : std::as_const(MemoError))
            log.write(line.toLocal8Bit() + "\r\n");
    }
    if (!log.commit()) {
        MessageBoxes::ShowMessage(QStringLiteral("Unable to write to %1").arg(path));
        return;
    }
    // The log is opened with the system's handler only after it has been written whole.
    Shell::OpenDocument(path);
}

SlotPictures::Check PhotoPage::pictureCheck() const
{
    // The resizer decodes every picture anyway; a file it cannot read gets no working copy. Only
    // pictures kept as they are must prove here that they decode.
    const bool resized = bsSkinCheckRadioBoxAutoCompress->isChecked() && QFileInfo(PhotoCompressor::resizerPath()).isFile();
    // Header means only the header is checked, for files going to the resizer; WholeStream means
    // the whole stream must decode.
    return resized ? SlotPictures::Check::Header : SlotPictures::Check::WholeStream;
}

void PhotoPage::ShowCurrentPhoto()
{
    // With no view, no rows or no current row, the preview keeps whatever it showed before.
    if (!ADOTablePhoto || ADOTablePhoto->rowCount() == 0)
        return;
    const int row = bsSkinDBNavigator3->currentRow();
    if (row < 0)
        return;
    ImagePhoto->showFile(ADOTablePhoto->record(row).value(QStringLiteral("filename")).toString());
}

void PhotoPage::ADOTablePhotoBeforeDelete(int row)
{
    // The file name is taken before the row goes, because once it is removed the record can no
    // longer be read.
    m_deletingFile = ADOTablePhoto->record(row).value(QStringLiteral("filename")).toString();
}

void PhotoPage::ADOTablePhotoAfterDelete()
{
    // The copy goes only once its row is gone, so a refused delete keeps row and picture.
    RemoveUnusedCopy(ADOTablePhoto->database(), m_deletingFile);
    // The name is cleared so that a later delete cannot act on a stale file.
    m_deletingFile.clear();
    bsSkinStdLabel6->setText(CountLine(photoRows(), QStringLiteral("    ")));
}

void PhotoPage::bsSkinButton7Click()
{
    if (ImportRunning())
        return;
    if (MessageBoxes::SkinMessage(MessageBoxes::Kind::Warning,
                                  QStringLiteral("Are you sure you want to empty draw pictures?"),
                                  MessageBoxes::Buttons::YesNo)
        != MessageBoxes::Answer::Yes)
        return;
    Statement ADOQueryPhoto;
    QString result;
    // Nothing is deleted unless the file names could be read, since the copies are known only from
    // them.
    OpenQuery(QStringLiteral("select filename from photo"), result, ADOQueryPhoto);
    if (result != SuccessResult)
        return;
    QStringList copies;
    for (; !ADOQueryPhoto.eof(); ADOQueryPhoto.next()) {
        const QString path = ADOQueryPhoto.field(0).toString();
        // Only working copies are gathered; source files outside the program are never removed.
        if (IsWorkingCopy(path))
            copies.append(path);
    }
    ADOQueryPhoto.close();
    // The copies go only with their rows: a refused delete leaves every row its picture.
    if (ClearParticipants(QStringLiteral("delete from photo"), JournalMode::Photos, ADOQueryPhoto)) {
        for (const QString &copy : std::as_const(copies))
            QFile::remove(copy);
    }
    // The view is read again, the count line reset and the preview cleared, whether or not the
    // delete went through.
    OpenPhotoView();
    bsSkinStdLabel6->setText(CountLine());
    ImagePhoto->clear();
}

void PhotoPage::setImportRunning(bool running)
{
    // These are the controls that could start a command or change rows during a run.
    for (QWidget *control : std::initializer_list<QWidget *>{bsSkinEditPhotoPath, bsSkinSpeedButton2, bsSkinButton5,
                                                             bsSkinButton7, bsSkinCheckRadioBoxAutoCompress,
                                                             bsSkinDBNavigator3, bsSkinDBGrid3})
        control->setEnabled(!running);
    // The signal lets the owner react to the run state, since the header warns that the dialog's
    // commands must not start during a run.
    Q_EMIT importRunningChanged(running);
}

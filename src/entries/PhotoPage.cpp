#include "entries/PhotoPage.h"

#include "common/Uglobal.h"
#include "data/DatabaseError.h"
#include "data/Statement.h"
#include "data/routines/StatementRoutines.h"
#include "platform/pictures/SlotPictures.h"
#include "entries/PhotoChecks.h"
#include "entries/PhotoCompressor.h"
#include "entries/PhotoFiles.h"
#include "entries/PhotoSources.h"
#include "entries/RecordNavigator.h"
#include "entries/ViewConnection.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureBox.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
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

#include <stdexcept>

namespace {

// The longer side, in pixels, of a compressed picture.
const int CompressedSize = 640;
// The grid's "Name" column is as wide as this many characters.
const int NameColumnChars = 50;

const QString ErrorLogName = QStringLiteral("error.txt");

// The grid shows the name and the file; the other fields stay hidden.
void showOnlyNameAndFile(QTableView *grid, QSqlTableModel *model)
{
    const QSqlRecord fields = model->record();
    for (int column = 0; column < fields.count(); ++column) {
        const QString field = fields.fieldName(column);
        grid->setColumnHidden(column, field != QLatin1String("xm") && field != QLatin1String("filename"));
    }
    const int name = fields.indexOf(QStringLiteral("xm"));
    model->setHeaderData(name, Qt::Horizontal, QStringLiteral("Name"));
    model->setHeaderData(fields.indexOf(QStringLiteral("filename")), Qt::Horizontal, QStringLiteral("filename"));
    grid->setColumnWidth(name, grid->fontMetrics().averageCharWidth() * NameColumnChars);
}

// A working copy is removed only when no row names it any more.
void removeUnusedCopy(const QSqlDatabase &database, const QString &path)
{
    if (!IsWorkingCopy(path))
        return;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("select count(*) from photo where filename = ?"));
    query.addBindValue(path);
    if (query.exec() && query.next() && query.value(0).toInt() == 0)
        QFile::remove(path);
}

}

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
    for (QPushButton *button : {bsSkinButton5, bsSkinButton7}) {
        button->setAccessibleName(button->text().remove(QLatin1Char('&')));
        button->setAutoDefault(false);
    }
    bsSkinCheckRadioBoxAutoCompress = new QCheckBox(QStringLiteral("Automatically compress images"), this);
    bsSkinCheckRadioBoxAutoCompress->setChecked(true);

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
    connect(bsSkinDBNavigator3, &RecordNavigator::currentRowChanged, this, &PhotoPage::ShowCurrentPhoto);
    connect(bsSkinDBNavigator3, &RecordNavigator::afterPost, this, &PhotoPage::ShowCurrentPhoto);
    connect(bsSkinDBNavigator3, &RecordNavigator::beforeDelete, this, &PhotoPage::ADOTablePhotoBeforeDelete);
    connect(bsSkinDBNavigator3, &RecordNavigator::afterDelete, this, &PhotoPage::ADOTablePhotoAfterDelete);
}

PhotoPage::~PhotoPage() = default;

void PhotoPage::OpenPhotoView()
{
    MessageBoxes::RunReportingErrors([this] {
        if (!ADOTablePhoto) {
            const std::optional<QSqlDatabase> db = ViewConnection();
            if (!db)
                return;
            ADOTablePhoto = new QSqlTableModel(this, *db);
            ADOTablePhoto->setTable(QStringLiteral("photo"));
            ADOTablePhoto->setEditStrategy(QSqlTableModel::OnManualSubmit);
            bsSkinDBGrid3->setModel(ADOTablePhoto);
            showOnlyNameAndFile(bsSkinDBGrid3, ADOTablePhoto);
            bsSkinDBNavigator3->setView(bsSkinDBGrid3);
        }
        bsSkinDBNavigator3->discardChanges();
        if (!ADOTablePhoto->select())
            throw std::runtime_error(ADOTablePhoto->lastError().text().toStdString());
        // A table read only in part keeps the database locked for reading, and the names
        // import, which writes on a connection of its own, could never finish.
        while (ADOTablePhoto->canFetchMore())
            ADOTablePhoto->fetchMore();
    });
}

int PhotoPage::photoRows() const
{
    if (!ADOTablePhoto)
        return 0;
    QSqlQuery query(ADOTablePhoto->database());
    if (!query.exec(QStringLiteral("select count(*) from photo")) || !query.next())
        return ADOTablePhoto->rowCount();
    return query.value(0).toInt();
}

void PhotoPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    bsSkinTabSheet2Show();
}

void PhotoPage::bsSkinTabSheet2Show()
{
    if (ADOTablePhoto)
        bsSkinStdLabel6->setText(CountLine(photoRows(), QStringLiteral("   ")));
}

void PhotoPage::bsSkinSpeedButton2Click()
{
    if (m_importRunning)
        return;
    if (const std::optional<QString> chosen = Dialogs::SelectFolder(this, QStringLiteral("Select folder"),
                                                                     bsSkinEditPhotoPath->text()))
        bsSkinEditPhotoPath->setText(*chosen);
    const QString text = bsSkinEditPhotoPath->text();
    // ".\Photos" names the folder Photos in the program folder.
    const QString folder = text.startsWith(QLatin1Char('.')) ? ExecutableFolder() + text.mid(2) : text;
    if (!QFileInfo(folder).isDir()) {
        MessageBoxes::ShowMessage(QStringLiteral("The folder does not exist!"));
        bsSkinEditPhotoPath->setFocus();
    }
}

void PhotoPage::bsSkinButton5Click()
{
    if (m_importRunning)
        return;
    MemoError.clear();
    QString folder = bsSkinEditPhotoPath->text();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!QFileInfo(folder).isDir()) {
        MessageBoxes::ShowMessage(QStringLiteral("Photo folder does not exist!"));
        bsSkinEditPhotoPath->setFocus();
        return;
    }
    QStringList files;
    if (ListFiles(files, folder + QStringLiteral("*.jpg")) == 0) {
        MessageBoxes::ShowMessage(QStringLiteral("Did not find  jpg format photo files!"));
        bsSkinEditPhotoPath->setFocus();
        return;
    }
    if (!ADOTablePhoto)
        OpenPhotoView();
    if (!ADOTablePhoto)
        return;
    // Adding rows posts the row being edited first, as appending to the view always did.
    if (bsSkinDBNavigator3->hasPendingChanges() && !bsSkinDBNavigator3->post())
        return;
    NewPhotoFiles fresh;
    try {
        fresh = LeaveOutKnownPhotos(ADOTablePhoto->database(), files);
    } catch (const DatabaseError &error) {
        MessageBoxes::ShowErrorBox(error.message());
        return;
    }
    importFiles(fresh.files, fresh.known);
}

void PhotoPage::importFiles(const QStringList &files, int known)
{
    setImportRunning(true);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QProgressDialog progress(QString(), QStringLiteral("Cancel"), 0, int(files.size()), window());
    progress.setWindowTitle(QStringLiteral("Importing photos"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    progress.show();
    m_progress = &progress;
    m_checks = std::make_unique<PhotoChecks>(files, pictureCheck());
    if (bsSkinCheckRadioBoxAutoCompress->isChecked())
        m_compressor = std::make_unique<PhotoCompressor>(files, CompressedSize, m_resizerTimeLimitMs);

    // Nothing else writes photos while the import's modal progress is up, so the count line
    // follows from the rows added instead of a count of the table per file.
    const int rowsBefore = photoRows();
    int imported = 0;
    int done = 0;
    for (const QString &file : files) {
        if (progress.wasCanceled())
            break;
        progress.setLabelText(QStringLiteral("%1 of %2\n%3").arg(done + 1).arg(files.size()).arg(file));
        if (ImportPhotoFile(file))
            ++imported;
        progress.setValue(++done);
        bsSkinStdLabel6->setText(CountLine(rowsBefore + imported, QStringLiteral("    ")));
        QCoreApplication::processEvents();
    }
    const bool cancelled = done < files.size();

    m_compressor.reset();
    m_checks.reset();
    m_progress = nullptr;
    progress.close();
    QApplication::restoreOverrideCursor();
    // The grid catches up once; the last row added becomes current, as each post made it.
    if (imported > 0) {
        OpenPhotoView();
        bsSkinDBNavigator3->last();
    }
    setImportRunning(false);
    finishImport(imported, int(files.size()), known, cancelled);
}

void PhotoPage::finishImport(int imported, int total, int known, bool cancelled)
{
    const QString skipped = QStringLiteral(" %1 skipped as already imported.").arg(known);
    const QString counts = QStringLiteral(" %1 added,").arg(imported) + skipped;
    if (cancelled) {
        MessageBoxes::ShowMessage(QStringLiteral("Import cancelled!%1 of %2 photo files were imported. There are %3 photos.")
                                      .arg(imported)
                                      .arg(total)
                                      .arg(photoRows())
                                  + skipped);
    }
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
    const QString path = ExecutableFolder() + ErrorLogName;
    QSaveFile log(path);
    if (log.open(QIODevice::WriteOnly)) {
        for (const QString &line : std::as_const(MemoError))
            log.write(line.toLocal8Bit() + "\r\n");
    }
    if (!log.commit()) {
        MessageBoxes::ShowMessage(QStringLiteral("Unable to write to %1").arg(path));
        return;
    }
    Shell::OpenDocument(path);
}

SlotPictures::Check PhotoPage::pictureCheck() const
{
    // The resizer decodes every picture anyway; a file it cannot read gets no working copy. Only
    // pictures kept as they are must prove here that they decode.
    const bool resized = bsSkinCheckRadioBoxAutoCompress->isChecked() && QFileInfo(PhotoCompressor::resizerPath()).isFile();
    return resized ? SlotPictures::Check::Header : SlotPictures::Check::WholeStream;
}

bool PhotoPage::ImportPhotoFile(const QString &path)
{
    const QFileInfo file(path);
    // A file gone since the folder was listed is skipped without a word; a link that leads
    // nowhere is still there, and is listed with the others that are no pictures.
    if ((!file.exists() && !file.isSymLink()) || file.isDir())
        return false;
    const QString problem = m_checks ? m_checks->problem(path) : SlotPictures::problem(path, pictureCheck());
    if (!problem.isEmpty()) {
        MemoError.append(QStringLiteral("The photo file %1 was not imported: %2").arg(path, problem));
        return false;
    }
    const QString name = PhotoDisplayName(path);
    const QString stored = bsSkinCheckRadioBoxAutoCompress->isChecked() ? CompressPhoto(path, CompressedSize) : path;

    QSqlQuery insert(ADOTablePhoto->database());
    insert.prepare(QStringLiteral("insert into photo (xm, filename, source) values (?, ?, ?)"));
    insert.addBindValue(name);
    insert.addBindValue(stored);
    insert.addBindValue(PhotoSourceKey(path));
    if (!insert.exec()) {
        MemoError.append(QStringLiteral("An error occurred when importing the photo file") + stored
                         + QStringLiteral("：") + insert.lastError().text());
        // A copy made for a row that was refused belongs to nobody.
        if (stored != path)
            removeUnusedCopy(ADOTablePhoto->database(), stored);
        return false;
    }
    ImagePhoto->showFile(stored);
    return true;
}

QString PhotoPage::CompressPhoto(const QString &path, int size)
{
    if (m_compressor)
        return m_compressor->compress(path, MemoError);
    PhotoCompressor single({path}, size, m_resizerTimeLimitMs);
    return single.compress(path, MemoError);
}

void PhotoPage::ShowCurrentPhoto()
{
    if (!ADOTablePhoto || ADOTablePhoto->rowCount() == 0)
        return;
    const int row = bsSkinDBNavigator3->currentRow();
    if (row < 0)
        return;
    ImagePhoto->showFile(ADOTablePhoto->record(row).value(QStringLiteral("filename")).toString());
}

void PhotoPage::ADOTablePhotoBeforeDelete(int row)
{
    m_deletingFile = ADOTablePhoto->record(row).value(QStringLiteral("filename")).toString();
}

void PhotoPage::ADOTablePhotoAfterDelete()
{
    // The copy goes only once its row is gone, so a refused delete keeps row and picture.
    removeUnusedCopy(ADOTablePhoto->database(), m_deletingFile);
    m_deletingFile.clear();
    bsSkinStdLabel6->setText(CountLine(photoRows(), QStringLiteral("    ")));
}

void PhotoPage::bsSkinButton7Click()
{
    if (m_importRunning)
        return;
    if (MessageBoxes::SkinMessage(MessageBoxes::Kind::Warning,
                                  QStringLiteral("Are you sure you want to empty draw pictures?"),
                                  MessageBoxes::Buttons::YesNo)
        != MessageBoxes::Answer::Yes)
        return;
    Statement ADOQueryPhoto;
    QString result;
    OpenQuery(QStringLiteral("select filename from photo"), result, ADOQueryPhoto);
    if (result != SuccessResult)
        return;
    QStringList copies;
    for (; !ADOQueryPhoto.eof(); ADOQueryPhoto.next()) {
        const QString path = ADOQueryPhoto.field(0).toString();
        if (IsWorkingCopy(path))
            copies.append(path);
    }
    ADOQueryPhoto.close();
    ExecStatement(QStringLiteral("delete from photo"), result, ADOQueryPhoto);
    // The copies go only with their rows: a refused delete leaves every row its picture.
    if (result == SuccessResult) {
        for (const QString &copy : std::as_const(copies))
            QFile::remove(copy);
    }
    OpenPhotoView();
    bsSkinStdLabel6->setText(CountLine());
    ImagePhoto->clear();
}

void PhotoPage::setImportRunning(bool running)
{
    m_importRunning = running;
    for (QWidget *control : std::initializer_list<QWidget *>{bsSkinEditPhotoPath, bsSkinSpeedButton2, bsSkinButton5,
                                                             bsSkinButton7, bsSkinCheckRadioBoxAutoCompress,
                                                             bsSkinDBNavigator3, bsSkinDBGrid3})
        control->setEnabled(!running);
    Q_EMIT importRunningChanged(running);
}

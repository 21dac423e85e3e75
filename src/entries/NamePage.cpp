/*
 * Builds the entries page over table wz: a generator of numbered entries, an import from text or
 * table files, a clear of the whole list, and a grid with its navigator. The grid's model is
 * opened when the page is shown and cleared when it is hidden. Each change to the rows, whether
 * generation, import or clear, closes the view first and opens it again afterwards. An import runs
 * in a NamesImport object that reports through finished; while one runs another is refused, and
 * importRunningChanged tells the owner. Winners recorded in the list make Clear ask first.
 */
#include "entries/NamePage.h"

#include "common/Uglobal.h"
#include "data/JournalEntry.h"
#include "data/routines/StatementRoutines.h"
#include "entries/EntryImport.h"
#include "entries/NamesImport.h"
#include "entries/ParticipantsClear.h"
#include "entries/RecordNavigator.h"
#include "entries/TextFieldDelegate.h"
#include "entries/ViewConnection.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/files/TableFile.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlTableModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString EntryTableName = QStringLiteral("wz");
// The column order of wz the grid relies on: id and prize are hidden, only the text shows.
enum Column { IdColumn, TextColumn, PrizeColumn };
constexpr int TextFieldSize = 50;
// Width of the text column in average characters of the grid's font.
constexpr int TextDisplayChars = 600;
// The rows of a table shown to choose its columns by.
constexpr int PreviewRows = 10;
// Wide enough for any ticket number an operator types, far from the ends of int.
constexpr int NumberLimit = 999999999;

// The wait cursor for as long as it lives, however the work ends.
class BusyCursor
{
public:
    // Override cursors stack, so each instance pushes one cursor and pops exactly that one.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

QSpinBox *NumberBox(QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    // Both ends may be negative; the values are taken as qint64, so to minus from cannot overflow.
    box->setRange(-NumberLimit, NumberLimit);
    box->setValue(0);
    return box;
}

QString WinnersQuestion(int winners)
{
    // Singular for exactly one; 3 gives "The list holds 3 recorded winners. ..."
    const QString counted = winners == 1 ? QStringLiteral("1 recorded winner")
                                         : QStringLiteral("%1 recorded winners").arg(winners);
    return QStringLiteral("The list holds %1. Clear deletes every entry, the winners with them. Continue?")
        .arg(counted);
}

}

NamePage::NamePage(QWidget *parent)
    : QWidget(parent)
{
    bsSkinGroupBox1 = new QGroupBox(QStringLiteral("Automatically generated"), this);
    bsSkinEditQz = new QLineEdit(bsSkinGroupBox1);
    bsSkinNumericEdit1 = NumberBox(bsSkinGroupBox1);
    bsSkinNumericEdit2 = NumberBox(bsSkinGroupBox1);
    bsSkinButton2 = new QPushButton(QStringLiteral("&Generate"), bsSkinGroupBox1);
    bsSkinButton4 = new QPushButton(QStringLiteral("&Clear"), bsSkinGroupBox1);
    auto *generator = new QFormLayout;
    generator->addRow(QStringLiteral("Prefix"), bsSkinEditQz);
    generator->addRow(QStringLiteral("from"), bsSkinNumericEdit1);
    generator->addRow(QStringLiteral("to"), bsSkinNumericEdit2);
    auto *generatorButtons = new QHBoxLayout;
    generatorButtons->addWidget(bsSkinButton2);
    generatorButtons->addWidget(bsSkinButton4);
    auto *generatorLayout = new QVBoxLayout(bsSkinGroupBox1);
    generatorLayout->addLayout(generator);
    generatorLayout->addLayout(generatorButtons);

    bsSkinGroupBox2 = new QGroupBox(
        QStringLiteral("Note: Import from the text file (required to import a text file for each number or name "
                       "each line)"),
        this);
    auto *fileLabel = new QLabel(QStringLiteral("The location of the text file"), bsSkinGroupBox2);
    fileLabel->setWordWrap(true);
    bsSkinEditMd = new QLineEdit(bsSkinGroupBox2);
    fileLabel->setBuddy(bsSkinEditMd);
    bsSkinSpeedButton3 = new QToolButton(bsSkinGroupBox2);
    bsSkinSpeedButton3->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    bsSkinSpeedButton3->setToolTip(QStringLiteral("Choose to import a text file"));
    bsSkinSpeedButton3->setAccessibleName(QStringLiteral("Choose to import a text file"));
    bsSkinButton3 = new QPushButton(QStringLiteral("&Import"), bsSkinGroupBox2);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(bsSkinEditMd, 1);
    fileRow->addWidget(bsSkinSpeedButton3);
    auto *importLayout = new QVBoxLayout(bsSkinGroupBox2);
    importLayout->addWidget(fileLabel);
    importLayout->addLayout(fileRow);
    importLayout->addWidget(bsSkinButton3, 0, Qt::AlignLeft);
    importLayout->addStretch();

    bsSkinDBNavigator2 = new RecordNavigator(RecordNavigator::AllButtons, this);
    bsSkinDBGrid2 = new QTableView(this);
    bsSkinDBGrid2->setToolTip(QStringLiteral("Tip: You can modify the sweepstakes entry directly in the text here."));
    bsSkinDBGrid2->setAccessibleName(QStringLiteral("Draw Text"));
    bsSkinDBGrid2->setItemDelegate(new TextFieldDelegate(TextFieldSize, bsSkinDBGrid2));
    // The column is far wider than the grid; a centred title would sit out of sight.
    bsSkinDBGrid2->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto *band = new QHBoxLayout;
    band->addWidget(bsSkinGroupBox1);
    band->addWidget(bsSkinGroupBox2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(band);
    layout->addWidget(bsSkinDBNavigator2);
    layout->addWidget(bsSkinDBGrid2, 1);

    connect(bsSkinButton2, &QPushButton::clicked, this, &NamePage::bsSkinButton2Click);
    connect(bsSkinButton3, &QPushButton::clicked, this, &NamePage::bsSkinButton3Click);
    connect(bsSkinButton4, &QPushButton::clicked, this, &NamePage::bsSkinButton4Click);
    connect(bsSkinSpeedButton3, &QToolButton::clicked, this, &NamePage::bsSkinSpeedButton3Click);
}

bool NamePage::HasPendingChanges() const
{
    // Nothing counts as pending while the view is closed, whatever the navigator still holds.
    return m_entryViewOpen && bsSkinDBNavigator2->hasPendingChanges();
}

bool NamePage::PostPending()
{
    return bsSkinDBNavigator2->post();
}

void NamePage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The skin's title band is wider than the plain style reckons; the whole note must show.
    if (bsSkinGroupBox2 && (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)) {
        // Polished first so the font metrics are those of the box's style.
        bsSkinGroupBox2->ensurePolished();
        const int noteWidth = bsSkinGroupBox2->fontMetrics().horizontalAdvance(bsSkinGroupBox2->title());
        // Title width plus four line heights of room; a 600 px title with 16 px lines asks for at
        // least 664 px.
        bsSkinGroupBox2->setMinimumWidth(noteWidth + 4 * fontMetrics().height());
    }
}

void NamePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window coming back from the task bar is no new visit to the page.
    if (!event->spontaneous())
        bsSkinTabSheet3Show();
}

void NamePage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        bsSkinTabSheet3Hide();
}

void NamePage::bsSkinTabSheet3Show()
{
    // A failed open leaves the flag false, so the next show tries again.
    if (!m_entryViewOpen)
        OpenEntryView();
}

void NamePage::bsSkinTabSheet3Hide()
{
    if (m_entryViewOpen)
        CloseEntryView();
}

void NamePage::OpenEntryView()
{
    // The model is made once and kept; later opens only select it again with the same table and
    // strategy.
    if (!m_entryTable) {
        const std::optional<QSqlDatabase> db = ViewConnection();
        // Without the view connection the page stays empty and the flag stays false.
        if (!db)
            return;
        m_entryTable = new QSqlTableModel(this, *db);
        bsSkinDBGrid2->setModel(m_entryTable);
        bsSkinDBNavigator2->setView(bsSkinDBGrid2);
    }
    m_entryTable->setTable(EntryTableName);
    m_entryTable->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // The grid fetches rows as it scrolls, so a large list opens at once.
    if (!m_entryTable->select()) {
        // On a failed select the flag stays false, so pending checks stay off and the next show
        // retries.
        MessageBoxes::ShowErrorBox(m_entryTable->lastError().text());
        return;
    }
    m_entryViewOpen = true;
    m_entryTable->setHeaderData(TextColumn, Qt::Horizontal, QStringLiteral("Draw Text"));
    bsSkinDBGrid2->setColumnHidden(IdColumn, true);
    bsSkinDBGrid2->setColumnHidden(PrizeColumn, true);
    bsSkinDBGrid2->setColumnWidth(TextColumn, TextDisplayChars * bsSkinDBGrid2->fontMetrics().averageCharWidth());
    // The navigator goes to the first row only when one exists.
    if (m_entryTable->rowCount() > 0)
        bsSkinDBNavigator2->first();
}

void NamePage::CloseEntryView()
{
    // The flag drops first, so HasPendingChanges says false even when no model was ever made.
    m_entryViewOpen = false;
    if (!m_entryTable)
        return;
    // An unposted edit or insert is dropped, never written on the way out.
    bsSkinDBNavigator2->discardChanges();
    // Clearing drops the rows and ends the model's read.
    m_entryTable->clear();
}

Outcome<EntryTally> NamePage::InsertWithViewClosed(const QStringList &entries)
{
    // The rows change under the view; it is read anew afterwards. A run that fails leaves the
    // view as it found it.
    const bool wasOpen = m_entryViewOpen;
    // Closing drops any unposted grid edit before the insert runs.
    CloseEntryView();
    Outcome<EntryTally> tally = InsertEntries(entries);
    // On success the view stays closed; the caller reopens it while the busy cursor is still up.
    if (!tally.ok() && wasOpen)
        OpenEntryView();
    return tally;
}

void NamePage::bsSkinButton2Click()
{
    MessageBoxes::RunReportingErrors([this] {
        const QString prefix = bsSkinEditQz->text();
        const qint64 from = bsSkinNumericEdit1->value();
        const qint64 to = bsSkinNumericEdit2->value();
        // Checked before generating: from 1 to 20001 spans 20000 and is refused, while 1 to 10001
        // passes with 10001 entries.
        if (to - from > MaxGenerationSpan) {
            MessageBoxes::ShowMessage(QStringLiteral(
                "Too much starting and ending number of span between,it would take too much time,please reduce the "
                "span of each generation!"));
            return;
        }
        // Declared outside the block so the cursor is restored before any message box appears.
        Outcome<EntryTally> tally;
        {
            BusyCursor busy;
            tally = InsertWithViewClosed(GeneratedEntries(prefix, from, to));
            if (tally.ok())
                OpenEntryView();
        }
        if (!tally.ok()) {
            MessageBoxes::ShowErrorBox(tally.why());
            return;
        }
        // 100 added with none refused gives just "Complete!", since generation reads no file and
        // looks for nothing in the list.
        MessageBoxes::ShowMessage(ClosingMessage(QStringLiteral("Complete!"), tally.value()));
    });
}

void NamePage::bsSkinSpeedButton3Click()
{
    // The described text filter comes first and is the one selected; tables are one choice away.
    const std::optional<QString> chosen =
        Dialogs::OpenFile(this, QStringLiteral("Open file"), GetDesktopFolder(),
                          {QStringLiteral("All files (*.txt)"), QStringLiteral("Tables (*.csv *.xlsx *.ods)")});
    // The absolute path is written, so the import does not depend on the working directory.
    if (chosen)
        bsSkinEditMd->setText(QFileInfo(*chosen).absoluteFilePath());
}

void NamePage::bsSkinButton3Click()
{
    // One import at a time; a click while one runs does nothing.
    if (m_import)
        return;
    const QString path = bsSkinEditMd->text();
    const QFileInfo file(path);
    // A link that leads nowhere is there all the same; the import says what is wrong with it.
    if (path.isEmpty() || file.isDir() || (!file.exists() && !file.isSymLink())) {
        MessageBoxes::ShowMessage(QStringLiteral("File not found!"));
        return;
    }
    // Without the database there is nowhere to import to; the reason has been shown.
    if (!ViewConnection())
        return;
    // Text files need no columns; for a table the operator chooses them, and a failed preview or
    // no choice ends the import before anything changes.
    std::optional<EntryColumns> columns;
    if (IsTableFile(path)) {
        columns = TableColumns(path);
        if (!columns)
            return;
    }
    // The view closes before the import starts, so its rows are read anew when it finishes.
    CloseEntryView();
    m_import = columns ? new NamesImport(path, *columns, window()) : new NamesImport(path, window());
    // Built with the window, then parented to the page so it goes with the page.
    m_import->setParent(this);
    connect(m_import, &NamesImport::finished, this, &NamePage::NamesImportFinished);
    // Tells the owner an import is under way; NamesImportFinished sends false.
    Q_EMIT importRunningChanged(true);
}

std::optional<EntryColumns> NamePage::TableColumns(const QString &path)
{
    // A few rows show what the columns hold; a table of one column needs no choice.
    const Outcome<TablePreview> preview = PreviewTableFile(path, PreviewRows);
    if (!preview.ok()) {
        MessageBoxes::ShowErrorBox(QStringLiteral("Unable to import %1: %2.").arg(path, preview.why()));
        return std::nullopt;
    }
    // Zero or one column gives the default EntryColumns with no dialog.
    if (preview.value().columns <= 1)
        return EntryColumns();
    // The dialog shows at most PreviewRows rows of the file.
    return Dialogs::ChooseColumns(this, QStringLiteral("Choose the columns of the entries"), preview.value().rows);
}

void NamePage::NamesImportFinished(const NamesImportOutcome &outcome)
{
    // Read before m_import is cleared; deleteLater keeps the object alive until control returns to
    // the event loop.
    const QString path = m_import->path();
    m_import->deleteLater();
    m_import = nullptr;
    // The view opens and the running flag drops before any message, so the grid already shows the
    // result behind it.
    OpenEntryView();
    Q_EMIT importRunningChanged(false);
    const EntryInsertOutcome &inserts = outcome.inserts;
    // Cases in order: a file problem, a cancel, a failed insert, then the tally; only the last one
    // added rows.
    if (!outcome.file.problem.isEmpty()) {
        MessageBoxes::ShowErrorBox(QStringLiteral("Unable to import %1: %2.").arg(path, outcome.file.problem));
    } else if (inserts.cancelled) {
        MessageBoxes::ShowMessage(QStringLiteral("Import cancelled! Nothing was added from %1.").arg(path));
    } else if (inserts.failed) {
        MessageBoxes::ShowErrorBox(QStringLiteral("Import failed: %1. Nothing was added from %2. (%3)")
                                       .arg(TroubleReason(inserts.trouble), path, inserts.engineMessage));
    } else {
        MessageBoxes::ShowMessage(
            ClosingMessage(QStringLiteral("Success!"), {inserts.added, inserts.refused, outcome.file.blank, inserts.present}));
    }
}

bool NamePage::ClearConfirmed()
{
    QString result;
    // Counts the winners, the rows of wz with a prize set.
    OpenQuery(QStringLiteral("select count(*) from wz where prize is not null"), result, ADOQuery1);
    // Without the count nobody can say what would be lost; the failure has been shown.
    if (result != SuccessResult)
        return false;
    const int winners = FirstInteger(ADOQuery1);
    ADOQuery1.close();
    // With no winners the clear goes ahead without asking.
    if (winners == 0)
        return true;
    return MessageBoxes::SkinMessage(MessageBoxes::Kind::Warning, WinnersQuestion(winners),
                                     MessageBoxes::Buttons::YesNoSafe)
        == MessageBoxes::Answer::Yes;
}

void NamePage::bsSkinButton4Click()
{
    MessageBoxes::RunReportingErrors([this] {
        if (!ClearConfirmed())
            return;
        // The view is closed around the delete so the grid never shows rows that are gone.
        CloseEntryView();
        ClearParticipants(QStringLiteral("delete from wz"), JournalMode::Names, ADOQuery1);
        OpenEntryView();
        MessageBoxes::ShowMessage(QStringLiteral("Clear finish!"));
    });
}

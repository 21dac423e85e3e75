/*
 * Builds the modal journal dialog. The constructor lays out the Print strip, a read-only grid over
 * an item model and the chain label, then reads the journal once and applies the skin. ReadEntries
 * adds one row per entry and keeps the journal in m_journal for printing. On a failed read, Print
 * is disabled and m_journal stays empty, so ActionPrintExecute does nothing.
 */
#include "journal/JournalWindow.h"

#include "common/Uglobal.h"
#include "data/TDataModule2.h"
#include "journal/JournalPrint.h"
#include "journal/JournalRows.h"
#include "platform/skin/SkinLoader.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// These index the cells of one row. The order must match JournalRows::Cells and Titles, or the
// tooltip and the alignment land on the wrong column.
enum Column { NumberColumn, TimeColumn, KindColumn, ModeColumn, GradeColumn, PoolColumn, WinnersColumn, HashColumn };

}

JournalWindow::JournalWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Draw journal"));
    CreateControls();
    ReadEntries();
    SkinLoader::applySkin(this, SkinFile);
}

QPushButton *JournalWindow::OpenButton(QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("Draw &journal"), parent);
    button->setAccessibleName(QStringLiteral("Draw journal"));
    button->setAutoDefault(false);
    // The window lives on the stack only for the duration of exec(), over the button's top-level
    // window, and is destroyed as soon as it closes.
    connect(button, &QPushButton::clicked, button, [button] {
        JournalWindow window(button->window());
        window.exec();
    });
    return button;
}

void JournalWindow::CreateControls()
{
    auto *strip = new QWidget(this);
    strip->setAccessibleName(QStringLiteral("Toolbar"));
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(2, 2, 2, 2);
    PrintButton = new QPushButton(QStringLiteral("&Print"), strip);
    PrintButton->setAccessibleName(QStringLiteral("Print"));
    PrintButton->setAutoDefault(false);
    connect(PrintButton, &QPushButton::clicked, this, &JournalWindow::ActionPrintExecute);
    stripLayout->addWidget(PrintButton);
    stripLayout->addStretch();

    Entries = new QStandardItemModel(0, int(JournalRows::Titles().size()), this);
    Entries->setHorizontalHeaderLabels(JournalRows::Titles());
    JournalGrid = new QTableView(this);
    JournalGrid->setAccessibleName(QStringLiteral("Draw journal"));
    JournalGrid->setModel(Entries);
    JournalGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JournalGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    JournalGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    JournalGrid->verticalHeader()->setVisible(false);
    JournalGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    JournalGrid->horizontalHeader()->setStretchLastSection(true);

    ChainLabel = new QLabel(this);
    ChainLabel->setAccessibleName(QStringLiteral("Chain"));
    ChainLabel->setWordWrap(true);
    ChainLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(strip);
    layout->addWidget(JournalGrid, 1);
    layout->addWidget(ChainLabel);

    // It starts at 960 by 540, centred in the primary screen's available area; with no screen the
    // position is left as it is.
    resize(960, 540);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void JournalWindow::ReadEntries()
{
    const Outcome<QSqlDatabase> db = TDataModule2::openProgramConnection();
    // A failed connection and a failed read take the same path, and the connection's reason is
    // carried through as the journal's.
    const Outcome<StoredJournal> journal = db.ok() ? ReadJournal(db.value()) : Outcome<StoredJournal>::failure(db.why());
    if (!journal.ok()) {
        ChainLabel->setText(QStringLiteral("The draw journal cannot be shown. %1").arg(journal.why()));
        PrintButton->setEnabled(false);
        return;
    }
    m_journal = journal.value();
    for (const JournalEntry &entry : m_journal->entries) {
        QList<QStandardItem *> row;
        // Only the entry whose seq equals firstUnreadable shows the unreadable placeholder in its
        // winners column.
        for (const QString &text : JournalRows::Cells(entry, entry.seq != m_journal->firstUnreadable))
            row.append(new QStandardItem(text));
        // The grid shows the shortened hash, and the tooltip holds the full one.
        row[HashColumn]->setToolTip(entry.hash);
        for (const Column column : {NumberColumn, PoolColumn})
            row[column]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Entries->appendRow(row);
    }
    JournalGrid->resizeColumnsToContents();
    ChainLabel->setText(JournalRows::ChainLine(*m_journal));
    // The latest entry is the one the room asks about.
    if (Entries->rowCount() > 0)
        JournalGrid->scrollToBottom();
}

void JournalWindow::ActionPrintExecute()
{
    if (m_journal)
        JournalPrint::Print(*m_journal);
}

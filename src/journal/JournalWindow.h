#pragma once

#include "data/JournalAudit.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The "Draw journal" window: every entry of the journal as the database holds it, the state of
// the chain in a line under the list, and Print. Read when it opens; shown modally; it changes
// no data. A journal that cannot be read leaves the list empty and says why in that line.
class JournalWindow : public QDialog
{
    Q_OBJECT
public:
    explicit JournalWindow(QWidget *parent = nullptr);

    // A push button "Draw &journal" that opens the window modally over the button's window.
    static QPushButton *OpenButton(QWidget *parent);

    void ActionPrintExecute();

    QPushButton *PrintButton = nullptr;
    QTableView *JournalGrid = nullptr;
    QLabel *ChainLabel = nullptr;
    QStandardItemModel *Entries = nullptr;

private:
    void CreateControls();
    void ReadEntries();

    // Empty when the journal could not be read.
    std::optional<StoredJournal> m_journal;
};

#pragma once

#include "data/Statement.h"
#include "entries/EntryImport.h"
#include "platform/files/TableEntries.h"

#include <QWidget>

#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QSqlTableModel;
class QTableView;
class QToolButton;
class RecordNavigator;
class NamesImport;
struct NamesImportOutcome;

// The "Name or Number Options" page: generation, text import, the editable entries grid and
// Clear. Its view of the entries opens while the page is shown and closes when it is hidden.
class NamePage : public QWidget
{
    Q_OBJECT
public:
    explicit NamePage(QWidget *parent = nullptr);

    // True while the entries grid holds an edit or insert that is not posted.
    bool HasPendingChanges() const;
    // Posts it; on a refusal the store's message has been shown and false comes back.
    bool PostPending();

    // True while a names import is going on; the dialog must not close then.
    bool ImportRunning() const { return m_import != nullptr; }
    // The import under way, or null.
    NamesImport *namesImport() const { return m_import; }

    // The view of table wz; open means the grid shows the table.
    bool EntryViewOpen() const { return m_entryViewOpen; }

    void bsSkinButton2Click();
    void bsSkinSpeedButton3Click();
    void bsSkinButton3Click();
    void bsSkinButton4Click();

    QGroupBox *bsSkinGroupBox1 = nullptr;
    QLineEdit *bsSkinEditQz = nullptr;
    QSpinBox *bsSkinNumericEdit1 = nullptr;
    QSpinBox *bsSkinNumericEdit2 = nullptr;
    QPushButton *bsSkinButton2 = nullptr;
    QPushButton *bsSkinButton4 = nullptr;
    QGroupBox *bsSkinGroupBox2 = nullptr;
    QLineEdit *bsSkinEditMd = nullptr;
    QToolButton *bsSkinSpeedButton3 = nullptr;
    QPushButton *bsSkinButton3 = nullptr;
    RecordNavigator *bsSkinDBNavigator2 = nullptr;
    QTableView *bsSkinDBGrid2 = nullptr;

Q_SIGNALS:
    void importRunningChanged(bool running);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void bsSkinTabSheet3Show();
    void bsSkinTabSheet3Hide();
    void OpenEntryView();
    void CloseEntryView();
    Outcome<EntryTally> InsertWithViewClosed(const QStringList &entries);
    void NamesImportFinished(const NamesImportOutcome &outcome);
    // The columns of the table file that make the entries: the first alone for a table of one
    // column, else as the operator chooses; nothing when the file is unusable (said) or the
    // choice was cancelled.
    std::optional<EntryColumns> TableColumns(const QString &path);
    // Asks before Clear takes recorded winners with it; true when Clear may go on.
    bool ClearConfirmed();

    Statement ADOQuery1;
    QSqlTableModel *m_entryTable = nullptr;
    bool m_entryViewOpen = false;
    NamesImport *m_import = nullptr;
};

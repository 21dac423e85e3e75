#pragma once

#include "winners/AbsentMarking.h"

#include <QDialog>

class QAction;
class QPushButton;
class QTableView;
class QToolButton;
class RecordNavigator;
class WinnersQuery;

// The name-mode winners window: the winners in a grid, with Print, Export and Mark absent.
// Shown modally; marking a winner absent is the only change it makes.
class TFormMDWZ : public QDialog
{
    Q_OBJECT
public:
    explicit TFormMDWZ(QWidget *parent = nullptr);

    void ActionPrintExecute();
    void ActionExportExecute();
    // Marks the selected winner absent after asking.
    void ActionAbsentExecute();
    void FormClose();

    QPushButton *PrintButton = nullptr;
    QPushButton *ExportButton = nullptr;
    QToolButton *AbsentButton = nullptr;
    QAction *ActionPrint = nullptr;
    QAction *ActionExport = nullptr;
    QAction *ActionAbsent = nullptr;
    RecordNavigator *bsSkinDBNavigator1 = nullptr;
    QTableView *bsSkinDBGrid1 = nullptr;
    WinnersQuery *ADOQuery1 = nullptr;

    void done(int result) override;

private:
    void CreateControls();
    void FormCreate();

    AbsentMarking::Columns m_markingColumns{};
};

#pragma once

#include <QDialog>

class QAction;
class QPushButton;
class QTableView;
class RecordNavigator;
class WinnersQuery;

// The name-mode winners window: the winners in a grid, with Print and Export. Shown modally;
// it changes no data.
class TFormMDWZ : public QDialog
{
    Q_OBJECT
public:
    explicit TFormMDWZ(QWidget *parent = nullptr);

    void ActionPrintExecute();
    void ActionExportExecute();
    void FormClose();

    QPushButton *PrintButton = nullptr;
    QPushButton *ExportButton = nullptr;
    QAction *ActionPrint = nullptr;
    QAction *ActionExport = nullptr;
    RecordNavigator *bsSkinDBNavigator1 = nullptr;
    QTableView *bsSkinDBGrid1 = nullptr;
    WinnersQuery *ADOQuery1 = nullptr;

    void done(int result) override;

private:
    void CreateControls();
    void FormCreate();
};

#pragma once

#include <QDialog>

class PictureBox;
class QAction;
class QPushButton;
class QSplitter;
class QToolButton;
class QTableView;
class RecordNavigator;
class WinnersQuery;

// The photo-mode winners window: the winners in a grid and the selected winner's picture
// beside it, with Print, Export and Mark absent. Shown modally; marking a winner absent is
// the only change it makes.
class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    void ActionPrintExecute();
    void ActionExportExecute();
    // Marks the selected winner absent after asking.
    void ActionAbsentExecute();
    void ADOQuery1AfterScroll();
    // Shows the current winner's picture from the file its row names.
    void ShowSelectedPhoto();

    QWidget *LeftPane = nullptr;
    QPushButton *PrintButton = nullptr;
    QPushButton *ExportButton = nullptr;
    QToolButton *AbsentButton = nullptr;
    QAction *ActionPrint = nullptr;
    QAction *ActionExport = nullptr;
    QAction *ActionAbsent = nullptr;
    RecordNavigator *bsSkinDBNavigator1 = nullptr;
    QTableView *bsSkinDBGrid1 = nullptr;
    QSplitter *bsSkinSplitter1 = nullptr;
    PictureBox *Image1 = nullptr;
    WinnersQuery *ADOQuery1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void FormCreate();
};

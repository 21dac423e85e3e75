#pragma once

#include "data/Statement.h"

#include <QDialog>
#include <QSize>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordNavigator;
class RowidTableModel;

// What the two preset-winner windows share: the explanation, the field and grade rows, the
// preset and return buttons, and the lower pane listing the presets of their table.
class PresetWindow : public QDialog
{
    Q_OBJECT
public:
    // The grid's columns: table column, title and display width in characters (0: as it comes).
    struct GridColumn {
        const char *name;
        QString title;
        int displayChars;
    };

    // Refills the grade list from the grades table and selects the first grade.
    void FillGradeCombo();

    void bsSkinButton1Click();
    void bsSkinButton2Click();

    QLabel *bsSkinStdLabel1 = nullptr;
    QLabel *FieldLabel = nullptr;
    QLineEdit *bsSkinEdit1 = nullptr;
    QLabel *GradeLabel = nullptr;
    QComboBox *bsSkinComboBox1 = nullptr;
    QPushButton *bsSkinButton1 = nullptr;
    QPushButton *bsSkinButton2 = nullptr;
    QLabel *ListLabel = nullptr;
    RecordNavigator *bsSkinDBNavigator1 = nullptr;
    QTableView *bsSkinDBGrid1 = nullptr;
    RowidTableModel *PresetTable = nullptr;

protected:
    PresetWindow(const QString &explanation, const QString &fieldLabel, const QString &tableName,
                 const QList<GridColumn> &columns, QSize clientSize, QWidget *parent);

    // Runs when the window is created, after the controls exist.
    void FormCreate();
    // Writes the preset of the fields; true when the field may be emptied.
    virtual bool WritePreset() = 0;
    // The row beside the field, for a window's own find button.
    QHBoxLayout *FieldRow() const { return m_fieldRow; }

    Statement ADOQuery1;

private:
    void OpenPresetTable();
    void ReopenPresetTable();

    QString m_tableName;
    QList<GridColumn> m_columns;
    QHBoxLayout *m_fieldRow = nullptr;
};

#pragma once

#include "platform/files/TableEntries.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

// Shows the first rows of a table and lets the operator tick the columns that make one entry
// (joined with a space, in the table's order) and say whether the first row titles the
// columns. The first column is ticked at the start; OK needs at least one.
class ColumnChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    ColumnChoiceDialog(QWidget *parent, const QString &title, const QList<QStringList> &rows);

    EntryColumns choice() const;

    // The name of a column as spreadsheets show it: A, B, ... Z, AA, AB...
    static QString columnName(int column);

private:
    void updateSample();

    QList<QStringList> m_rows;
    QTableWidget *m_table = nullptr;
    QList<QCheckBox *> m_columns;
    QCheckBox *m_header = nullptr;
    QLabel *m_sample = nullptr;
    QPushButton *m_ok = nullptr;
};

#pragma once

#include <QSqlTableModel>

// A table opened by name whose rows are told apart by the store's own row number, for tables
// without a key of their own: two rows with the same text are still two rows, so an edit or a
// delete touches the current row alone. The row number is an extra last column, for the grid
// to hide.
class RowidTableModel : public QSqlTableModel
{
    Q_OBJECT
public:
    RowidTableModel(QObject *parent, const QSqlDatabase &db);

    void setTable(const QString &tableName) override;
    // The column that holds the row number once the rows are read, else -1.
    int rowidColumn() const;

protected:
    QString selectStatement() const override;
};

#include "entries/RowidTableModel.h"

#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>

namespace {
const QString RowidName = QStringLiteral("rowid");
}

RowidTableModel::RowidTableModel(QObject *parent, const QSqlDatabase &db)
    : QSqlTableModel(parent, db)
{
}

void RowidTableModel::setTable(const QString &tableName)
{
    QSqlTableModel::setTable(tableName);
    QSqlIndex key(QString(), RowidName);
    key.append(QSqlField(RowidName, QMetaType(QMetaType::LongLong), tableName));
    setPrimaryKey(key);
}

int RowidTableModel::rowidColumn() const
{
    return record().indexOf(RowidName);
}

QString RowidTableModel::selectStatement() const
{
    QString statement = QSqlTableModel::selectStatement();
    // Once the rows have been read the row number is one of the fields, and the statement of
    // the base names it already; a second one would show up in the grid.
    if (rowidColumn() >= 0)
        return statement;
    const qsizetype from = statement.indexOf(QLatin1String(" FROM "), 0, Qt::CaseInsensitive);
    if (from < 0)
        return statement;
    return statement.insert(from, QLatin1Char(',') + RowidName);
}

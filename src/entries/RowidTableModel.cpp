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
    const qsizetype from = statement.indexOf(QLatin1String(" FROM "), 0, Qt::CaseInsensitive);
    if (from < 0)
        return statement;
    return statement.insert(from, QLatin1Char(',') + RowidName);
}

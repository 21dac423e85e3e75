/*
 * Shows the rows of one fixed statement as a read-only table model on the program's connection.
 * Construction records any connection error; open runs the statement and reads every row at once.
 * data strikes out the rows flagged by markAbsentRows and stands "(BLOB)" in for cells holding
 * bytes. keepColumnsOut hides trailing columns from views, while value still reads them.
 */
#include "winners/WinnersQuery.h"

#include "data/TDataModule2.h"
#include "winners/WinnersWindowParts.h"

#include <QFont>

#include <QSqlError>

// A failed connection gives an empty database handle and the reason, and open later reports that
// reason.
WinnersQuery::Connection WinnersQuery::ProgramConnection()
{
    const Outcome<QSqlDatabase> db = TDataModule2::openProgramConnection();
    if (!db.ok())
        return {{}, db.why()};
    return {db.value(), {}};
}

WinnersQuery::WinnersQuery(const QString &statement, QObject *parent)
    : WinnersQuery(statement, ProgramConnection(), parent)
{
}

WinnersQuery::WinnersQuery(const QString &statement, const Connection &connection, QObject *parent)
    : QSqlTableModel(parent, connection.database), m_statement(statement), m_connectionError(connection.error)
{
    // With manual submit, nothing is written back unless a submit is called.
    setEditStrategy(QSqlTableModel::OnManualSubmit);
}

bool WinnersQuery::open()
{
    // A connection error stops open before any select is tried.
    if (!m_connectionError.isEmpty() || !select())
        return false;
    // Reads every remaining batch now, so the row count is final and the rows do not change while
    // the window is open.
    while (canFetchMore())
        fetchMore();
    return true;
}

QString WinnersQuery::errorText() const
{
    // The connection error, when there is one, is reported instead of the model's last error.
    return m_connectionError.isEmpty() ? lastError().text() : m_connectionError;
}

void WinnersQuery::keepColumnsOut(int shown)
{
    m_shownColumns = shown;
}

int WinnersQuery::columnCount(const QModelIndex &parent) const
{
    const int all = QSqlTableModel::columnCount(parent);
    // With 5 columns in the statement and keepColumnsOut(3), views see 3; the default -1 shows all
    // 5.
    return m_shownColumns >= 0 ? qMin(all, m_shownColumns) : all;
}

// createIndex skips columnCount, so a left-out column can still be read.
QVariant WinnersQuery::value(int row, int column) const
{
    // The engine's row holds every column of the statement, whatever the list shows.
    return QSqlTableModel::data(createIndex(row, column), Qt::EditRole);
}

void WinnersQuery::markAbsentRows(int nameColumn, int absentColumn)
{
    m_nameColumn = nameColumn;
    m_absentColumn = absentColumn;
}

QString WinnersQuery::selectStatement() const
{
    return m_statement;
}

QVariant WinnersQuery::data(const QModelIndex &index, int role) const
{
    const QVariant shown = QSqlTableModel::data(index, role);
    // Every role of every cell asks this, so a flagged row is struck out in all its columns, while
    // only the name gets the suffix.
    if (m_absentColumn >= 0 && !value(index.row(), m_absentColumn).isNull()) {
        if (role == Qt::FontRole) {
            QFont struck;
            struck.setStrikeOut(true);
            return struck;
        }
        if (role == Qt::DisplayRole && index.column() == m_nameColumn)
            return shown.toString() + WinnersWindowParts::AbsentSuffix;
    }
    // Picture bytes say nothing as text; the grid marks that the cell holds some.
    if (role == Qt::DisplayRole && shown.typeId() == QMetaType::QByteArray)
        return shown.toByteArray().isEmpty() ? QVariant() : QVariant(QStringLiteral("(BLOB)"));
    return shown;
}

Qt::ItemFlags WinnersQuery::flags(const QModelIndex &index) const
{
    // Editing is refused for every cell, whatever the base model allows.
    return QSqlTableModel::flags(index) & ~Qt::ItemIsEditable;
}

/*
 * Runs SQL text on the program's connection and, for a select, keeps every row in memory behind a
 * cursor. open fetches all rows at once, and execute keeps the affected-row count and last insert
 * id; both call close first, so earlier results are always dropped. Reading a field throws
 * DatabaseError when the statement is closed, past its last row, or has no such column.
 */
#include "data/Statement.h"

#include "data/DatabaseError.h"
#include "data/TDataModule2.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

void run(QSqlQuery &query, const QString &text)
{
    if (!query.exec(text))
        throw DatabaseError(query.lastError());
}

}

QSqlDatabase Statement::connection() const
{
    return TDataModule2::programConnection();
}

void Statement::close()
{
    m_open = false;
    m_rowsAffected = 0;
    m_lastInsertId.clear();
    m_rows.clear();
    m_row = 0;
}

void Statement::open()
{
    close();
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // run throws DatabaseError when the engine refuses the text.
    run(query, m_text);
    // Text that is not a select has already run when this throws.
    if (!query.isSelect())
        throw DatabaseError(QStringLiteral("The statement returns no rows: %1").arg(m_text));
    while (query.next())
        m_rows.append(query.record());
    // After the loop, a valid error tells a failed step apart from a normal end of rows.
    if (query.lastError().isValid())
        throw DatabaseError(query.lastError());
    // Set only after every row is read, so any throw leaves the statement closed and empty.
    m_open = true;
}

void Statement::execute()
{
    close();
    QSqlQuery query(connection());
    run(query, m_text);
    m_rowsAffected = query.numRowsAffected();
    m_lastInsertId = query.lastInsertId();
}

bool Statement::eof() const
{
    // A closed statement always reads as at its end.
    return !m_open || m_row >= m_rows.size();
}

void Statement::next()
{
    // next never moves past the end, so eof stays true there.
    if (m_open && m_row < m_rows.size())
        ++m_row;
}

int Statement::recordCount() const
{
    return m_open ? int(m_rows.size()) : 0;
}

const QSqlRecord &Statement::currentRow() const
{
    if (!m_open)
        throw DatabaseError(QStringLiteral("Operation is not allowed when the object is closed."));
    if (m_row >= m_rows.size())
        throw DatabaseError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return m_rows[m_row];
}

QVariant Statement::field(int column) const
{
    const QSqlRecord &row = currentRow();
    // Columns count from 0 to count()-1.
    if (column < 0 || column >= row.count())
        throw DatabaseError(QStringLiteral("Item cannot be found in the collection."));
    return row.value(column);
}

QVariant Statement::field(const QString &name) const
{
    const QSqlRecord &row = currentRow();
    const int column = row.indexOf(name);
    if (column < 0)
        throw DatabaseError(QStringLiteral("Item cannot be found in the collection."));
    return row.value(column);
}

bool Statement::hasField(const QString &name) const
{
    // Throws through currentRow when there is no current row, rather than returning false.
    return currentRow().indexOf(name) >= 0;
}

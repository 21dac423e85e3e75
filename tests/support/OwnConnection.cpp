/*
 * Opens a UUID-named SQLite connection that waits up to 5000 ms on locks held by other
 * connections. run, runAll and column keep the failing statement and the driver's error text in
 * m_error. scalar reads through column. The destructor closes the connection and removes it.
 */
#include "support/OwnConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

OwnConnection::OwnConnection(const QString &databaseFile) : m_name(QUuid::createUuid().toString())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(databaseFile);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        qFatal("cannot open %s", qPrintable(databaseFile));
    // Tests and benchmarks write thousands of single statements; they need no crash safety.
    QSqlQuery(db).exec(QStringLiteral("pragma synchronous=off"));
}

OwnConnection::~OwnConnection()
{
    // The false argument fetches the handle without reopening it.
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase OwnConnection::db() const
{
    return QSqlDatabase::database(m_name, false);
}

bool OwnConnection::run(const QString &statement)
{
    QSqlQuery query(db());
    if (query.exec(statement))
        return true;
    m_error = statement + QStringLiteral(": ") + query.lastError().text();
    return false;
}

bool OwnConnection::runAll(const QString &statements)
{
    // The text is split at every ';', so a trigger body holding semicolons would be cut apart.
    for (const QString &statement : statements.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // This skips whitespace-only pieces, such as a newline after the last ';'.
        if (!statement.trimmed().isEmpty() && !run(statement))
            return false;
    }
    return true;
}

QStringList OwnConnection::column(const QString &queryText)
{
    QStringList values;
    QSqlQuery query(db());
    query.setForwardOnly(true);
    if (!query.exec(queryText)) {
        m_error = queryText + QStringLiteral(": ") + query.lastError().text();
        // column also warns, since it returns no success flag of its own.
        qWarning("%s", qPrintable(m_error));
        return values;
    }
    while (query.next())
        values.append(query.isNull(0) ? QStringLiteral("<null>") : query.value(0).toString());
    return values;
}

QVariant OwnConnection::scalar(const QString &queryText)
{
    const QStringList values = column(queryText);
    // The first column of the first row, as text. A null QVariant comes back when there are no
    // rows or the query fails, while an SQL null arrives as the text "<null>".
    return values.isEmpty() ? QVariant() : QVariant(values.first());
}

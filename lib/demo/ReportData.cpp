/*
 * Runs one statement against an SQLite database through a connection of its own and collects the
 * column names and every row as values. The connection is opened read-only through a URI whose
 * mode is forced to ro. It is given a unique name so calls on several threads do not collide, and
 * it is removed again once reading ends, whether it worked or not.
 */
#include "ReportData.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>

namespace {

// A URI as SQLite reads it, asking for read-only access whatever mode the caller's URI had.
QString ReadOnlyUri(const QString &connection)
{
    // A plain path becomes an absolute file URL, and any mode the caller gave is replaced; e.g.
    // file:data.db?mode=rwc becomes file:data.db?mode=ro.
    QUrl url = connection.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
        ? QUrl(connection)
        : QUrl::fromLocalFile(QFileInfo(connection).absoluteFilePath());
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("mode"));
    query.addQueryItem(QStringLiteral("mode"), QStringLiteral("ro"));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QString NewConnectionName()
{
    // Atomic, so calls on several threads each get a distinct connection name.
    static std::atomic<int> counter{0};
    return QStringLiteral("demo-report-%1").arg(++counter);
}

bool Read(QSqlDatabase &db, const QString &connection, const QString &statement, ReportData &data, QString &error)
{
    db.setDatabaseName(ReadOnlyUri(connection));
    // The busy timeout makes SQLite wait up to 5000 ms for a lock held by a writer before failing.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        error = QStringLiteral("cannot open the database %1: %2").arg(connection, db.lastError().text());
        return false;
    }
    QSqlQuery query(db);
    // Forward-only lets the driver step through rows without keeping the earlier ones.
    query.setForwardOnly(true);
    if (!query.exec(statement)) {
        error = QStringLiteral("the statement failed: %1").arg(query.lastError().text());
        return false;
    }
    // Column names come from the result record even when no rows follow; columns and rows are
    // appended to data.
    const QSqlRecord record = query.record();
    for (int column = 0; column < record.count(); ++column)
        data.columns.append(record.fieldName(column));
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int column = 0; column < record.count(); ++column)
            row.append(query.value(column));
        data.rows.append(row);
    }
    // next returns false both at the end and on error, so the last error tells the two apart.
    if (query.lastError().isValid()) {
        error = QStringLiteral("reading the rows failed: %1").arg(query.lastError().text());
        return false;
    }
    return true;
}

}

bool ReadReportData(const QString &connection, const QString &statement, ReportData &data, QString &error)
{
    if (connection.isEmpty()) {
        error = QStringLiteral("no database was named");
        return false;
    }
    const QString name = NewConnectionName();
    bool ok = false;
    {
        // The QSqlDatabase handle lives only in this block, because removeDatabase must run after
        // every copy of it is gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        ok = Read(db, connection, statement, data, error);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

QString CellText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    return value.toString();
}

/*
 * Each call opens a fresh SQLite connection to the folder's db.MDB under a unique UUID name. It
 * runs the statement whole in one exec and hands the query to a callback. It then closes the
 * connection and removes it again. Because every call has its own connection, nothing stays open
 * between calls.
 */
#include "support/FolderSql.h"

#include "support/ProgramFolder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <functional>

namespace {

void exec(const ProgramFolder &folder, const QString &statement, const std::function<void(QSqlQuery &)> &readRows)
{
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(folder.file(QStringLiteral("db.MDB")));
        if (!db.open())
            qFatal("cannot open the database");
        QSqlQuery query(db);
        if (!query.exec(statement))
            qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        readRows(query);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}

void runSql(const ProgramFolder &folder, const QString &statement)
{
    exec(folder, statement, [](QSqlQuery &) {});
}

QStringList rows(const ProgramFolder &folder, const QString &select)
{
    QStringList values;
    exec(folder, select, [&values](QSqlQuery &query) {
        while (query.next()) {
            QStringList fields;
            // The record's count is the number of columns in the result.
            for (int i = 0; i < query.record().count(); ++i)
                fields.append(query.value(i).isNull() ? QStringLiteral("<null>") : query.value(i).toString());
            values.append(fields.join(u'|'));
        }
    });
    return values;
}

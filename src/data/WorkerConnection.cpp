#include "data/WorkerConnection.h"

#include "data/TDataModule2.h"

#include <QThread>
#include <QUrl>
#include <QUuid>

WorkerConnection::WorkerConnection()
    : m_name(QStringLiteral("worker-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // As the program's own connection: never create an empty database in place of a missing one.
    m_database.setDatabaseName(QUrl::fromLocalFile(TDataModule2::databasePath()).toString(QUrl::FullyEncoded)
                               + QStringLiteral("?mode=rw"));
    m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    m_database.open();
}

WorkerConnection::~WorkerConnection()
{
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

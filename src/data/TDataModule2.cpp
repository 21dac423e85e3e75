/*
 * Owns the program's single named connection to its database file and opens it lazily. The
 * constructor makes the object the process-wide instance; the destructor closes and unregisters
 * the connection. openConnection reuses an open connection, or else opens the file read-write
 * through a URI, runs the schema upgrade and keeps any upgrade failure until takeUpgradeFailure
 * hands it out. The throwing variants wrap the Outcome-returning ones for statement objects that
 * report failures as DatabaseError.
 */
#include "data/TDataModule2.h"

#include "common/ProgramFolders.h"
#include "data/DatabaseError.h"
#include "data/LockWait.h"

#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

#include <utility>

namespace {
TDataModule2 *theInstance = nullptr;
}

TDataModule2::TDataModule2(QObject *parent)
    : QObject(parent), m_connectionName(QStringLiteral("ADOConnection1"))
{
    // The latest instance made becomes the instance; the destructor clears it only while it is
    // still this object.
    theInstance = this;
}

TDataModule2::~TDataModule2()
{
    if (theInstance == this)
        theInstance = nullptr;
    // Fetched with open set to false, so tearing down never tries to open the file.
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

TDataModule2 *TDataModule2::instance()
{
    return theInstance;
}

QString TDataModule2::databasePath()
{
    // In the data folder, not in the current folder: a launcher may start the program from
    // anywhere.
    return Folders().data + QStringLiteral("db.MDB");
}

namespace {

QSqlDatabase orThrow(const Outcome<QSqlDatabase> &connection)
{
    if (!connection.ok())
        throw DatabaseError(connection.why());
    return connection.value();
}

}

Outcome<QSqlDatabase> TDataModule2::openProgramConnection()
{
    if (!theInstance)
        return Outcome<QSqlDatabase>::failure(QStringLiteral("The database connection does not exist."));
    return theInstance->openConnection();
}

QSqlDatabase TDataModule2::programConnection()
{
    return orThrow(openProgramConnection());
}

QSqlDatabase TDataModule2::connection()
{
    return orThrow(openConnection());
}

Outcome<QSqlDatabase> TDataModule2::openConnection()
{
    // A registered but closed connection is removed and made again, so an earlier failed open is
    // retried from scratch.
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            return db;
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    const QString path = databasePath();
    // Checked before anything is registered, so a missing file reports its path and leaves no
    // connection to remove.
    if (!QFileInfo(path).isFile())
        return Outcome<QSqlDatabase>::failure(QStringLiteral("Could not find file '%1'.").arg(path));

    {
        // The block ends this handle's scope, so no copy of the connection is alive when a failed
        // open is removed below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        // mode=rw: never create an empty database in place of a missing one.
        db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
        // The busy timeout lets the engine wait up to LockWaitMs for another program's lock before
        // a statement fails as busy.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(LockWaitMs));
        if (db.open()) {
            // The upgrade failure is stored, not thrown: the connection is still handed out,
            // working on the file as it is.
            if (const std::optional<SchemaUpgradeFailure> failure = UpgradeSchema(db))
                m_upgradeFailure = *failure;
            return db;
        }
    }
    // The error text is read before removal, since afterwards there is no connection left to ask.
    const QString message = QSqlDatabase::database(m_connectionName, false).lastError().text();
    QSqlDatabase::removeDatabase(m_connectionName);
    return Outcome<QSqlDatabase>::failure(message);
}

SchemaUpgradeFailure TDataModule2::takeUpgradeFailure()
{
    // std::exchange hands out the stored failure and leaves an empty one, so each failure is
    // reported once.
    return std::exchange(m_upgradeFailure, {});
}

#pragma once

#include "common/Outcome.h"
#include "data/SchemaUpgrade.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>

// Holds the program's one database connection. It opens with the first statement that any
// statement object runs and then stays open.
class TDataModule2 : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule2(QObject *parent = nullptr);
    ~TDataModule2() override;

    // The one instance, or null before it is created.
    static TDataModule2 *instance();

    // The open connection, opened first if needed, or why it cannot be opened.
    Outcome<QSqlDatabase> openConnection();
    // The one instance's open connection, or why there is none.
    static Outcome<QSqlDatabase> openProgramConnection();
    // The same for the statement objects, which report failures as DatabaseError: throws it.
    QSqlDatabase connection();
    static QSqlDatabase programConnection();

    // The database file beside the executable.
    static QString databasePath();

    // Why the file could not be brought up to date when it was opened, once; the message is
    // empty when there is nothing to report. The connection then works on the file as it is.
    SchemaUpgradeFailure takeUpgradeFailure();

private:
    QString m_connectionName;
    SchemaUpgradeFailure m_upgradeFailure;
};

#pragma once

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

    // The open connection; opens it first if needed. Throws DatabaseError.
    QSqlDatabase connection();
    // The one instance's open connection. Throws DatabaseError, also when there is no instance.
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

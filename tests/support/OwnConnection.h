#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// A connection of its own to a database file, as another program or a worker thread would
// hold it; closed when destroyed.
class OwnConnection
{
public:
    explicit OwnConnection(const QString &databaseFile);
    ~OwnConnection();
    OwnConnection(const OwnConnection &) = delete;
    OwnConnection &operator=(const OwnConnection &) = delete;

    QSqlDatabase db() const;
    // Runs one statement whole; false with error() set when it fails.
    bool run(const QString &statement);
    // Runs statements separated by ";" (none with a ";" inside), stopping at the first failure.
    bool runAll(const QString &statements);
    const QString &error() const { return m_error; }
    // The first column of every row; a null shows as "<null>".
    QStringList column(const QString &query);
    QVariant scalar(const QString &query);

private:
    QString m_name;
    QString m_error;
};

#pragma once

#include <QSqlDatabase>
#include <QString>

// A connection of its own to the program's database for work on another thread: a connection
// serves only the thread that made it. Made, used and dropped on the worker thread.
class WorkerConnection
{
public:
    WorkerConnection();
    ~WorkerConnection();
    WorkerConnection(const WorkerConnection &) = delete;
    WorkerConnection &operator=(const WorkerConnection &) = delete;

    // Open, or closed with the engine's message in lastError().
    QSqlDatabase database() const { return m_database; }

private:
    QString m_name;
    QSqlDatabase m_database;
};

#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

// A statement object on the shared connection: it holds one statement text, runs it as a
// select (open) or as any other statement (execute), and keeps a select's rows readable.
// Every failure throws DatabaseError with the engine's message.
class Statement
{
public:
    // The connection the statement runs on. A transaction one statement begins holds every
    // other statement run on it, and whatever else is written through it, until it ends.
    QSqlDatabase connection() const;

    void close();
    bool isOpen() const { return m_open; }

    void setText(const QString &text) { m_text = text; }
    const QString &text() const { return m_text; }

    void open();
    void execute();
    // The rows the last executed statement changed, and the id of the row it inserted, until
    // the object is closed.
    int rowsAffected() const { return m_rowsAffected; }
    const QVariant &lastInsertId() const { return m_lastInsertId; }

    // Reading rows of an open select.
    bool eof() const;
    void next();
    int recordCount() const;
    QVariant field(int column) const;
    QVariant field(const QString &name) const;
    // Whether the current row has a column of that name.
    bool hasField(const QString &name) const;

private:
    const QSqlRecord &currentRow() const;

    QString m_text;
    bool m_open = false;
    QVector<QSqlRecord> m_rows;
    int m_row = 0;
    int m_rowsAffected = 0;
    QVariant m_lastInsertId;
};

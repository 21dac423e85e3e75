#pragma once

#include <QSqlDatabase>
#include <QSqlTableModel>
#include <QString>

// A read-only snapshot of the rows of one select on the program's connection. Every row is
// read when the list opens, so the list holds what the database held at that moment and
// shows no later change. Lives on the window thread, as the connection does.
class WinnersQuery : public QSqlTableModel
{
    Q_OBJECT
public:
    explicit WinnersQuery(const QString &statement, QObject *parent = nullptr);

    // Runs the statement; false when it fails, with the reason in errorText().
    bool open();
    QString errorText() const;

    // The statement's columns from `shown` on are read with every row but left out of the list.
    void keepColumnsOut(int shown);
    // The value of a column of a row, listed or left out.
    QVariant value(int row, int column) const;
    // Rows whose absentColumn is not null are shown struck out, their name marked absent.
    void markAbsentRows(int nameColumn, int absentColumn);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    QString selectStatement() const override;

private:
    struct Connection {
        QSqlDatabase database;
        QString error;
    };
    static Connection ProgramConnection();
    WinnersQuery(const QString &statement, const Connection &connection, QObject *parent);

    QString m_statement;
    QString m_connectionError;
    int m_shownColumns = -1;
    int m_nameColumn = -1;
    int m_absentColumn = -1;
};

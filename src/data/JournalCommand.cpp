/*
 * Runs the command-line journal commands: RunJournalCommand checks the arguments, opens the file
 * on a read-only connection of its own, then verify or exportTo does the work. verify runs
 * ReadJournal, ChainFault and WinnerFault in that order, stopping at the first that fails. Exit
 * code 2 means bad arguments or an unusable file, 1 a failed check, 0 success.
 */
#include "data/JournalCommand.h"

#include "data/JournalAudit.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace {

const QString Verify = QStringLiteral("--verify-journal");
const QString Export = QStringLiteral("--export-journal");

const QString Usage = QStringLiteral("Usage: quellmark --verify-journal [DBFILE]\n"
                                     "       quellmark --export-journal FILE.json [DBFILE]");

// A read-only connection of its own, removed when it goes: a check never changes the file.
class ReadOnlyConnection
{
public:
    // A fresh UUID as the name keeps this connection apart from every other named connection the
    // program holds.
    explicit ReadOnlyConnection(const QString &file) : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // The result is not checked here; RunJournalCommand tests isOpen afterwards.
        db.open();
    }
    ~ReadOnlyConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    ReadOnlyConnection(const ReadOnlyConnection &) = delete;
    ReadOnlyConnection &operator=(const ReadOnlyConnection &) = delete;

    // False: the connection is looked up but not opened again.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

JournalCommandResult unusable(const QString &file, const QString &why)
{
    // The file name is put before the reason, as in "a.db: no such database file.".
    return {2, QStringLiteral("%1: %2").arg(file, why)};
}

JournalCommandResult verify(const QSqlDatabase &db, const QString &file)
{
    const Outcome<StoredJournal> journal = ReadJournal(db);
    if (!journal.ok())
        return unusable(file, journal.why());
    const QString chainFault = ChainFault(journal.value());
    if (!chainFault.isEmpty())
        return {1, chainFault};
    const Outcome<QString> winnerFault = WinnerFault(db, journal.value());
    if (!winnerFault.ok())
        return unusable(file, winnerFault.why());
    if (!winnerFault.value().isEmpty())
        return {1, winnerFault.value()};
    // Reached only when the chain holds and every winner is explained.
    return {0, QStringLiteral("%1 entries, chain intact").arg(journal.value().entries.size())};
}

JournalCommandResult exportTo(const QSqlDatabase &db, const QString &file, const QString &target)
{
    const Outcome<StoredJournal> journal = ReadJournal(db);
    if (!journal.ok())
        return unusable(file, journal.why());
    QJsonArray entries;
    for (const JournalEntry &entry : journal.value().entries)
        entries.append(ExportedEntry(entry));
    // QSaveFile writes to a temporary file and replaces target only on commit, so a failed export
    // leaves any existing file as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)
        || out.write(QJsonDocument(QJsonObject{{QStringLiteral("entries"), entries}}).toJson()) < 0 || !out.commit())
        return unusable(target, QStringLiteral("cannot be written: %1").arg(out.errorString()));
    return {0, QStringLiteral("%1 entries exported to %2").arg(entries.size()).arg(target)};
}

}

bool IsJournalCommand(const QStringList &arguments)
{
    return !arguments.isEmpty() && (arguments.first() == Verify || arguments.first() == Export);
}

JournalCommandResult RunJournalCommand(const QStringList &arguments, const QString &defaultDatabase)
{
    const bool verifying = arguments.value(0) == Verify;
    // fixed counts the command and, for export, its target; one more argument is the database.
    // ["--export-journal", "out.json"] uses defaultDatabase, while adding "a.db" uses a.db.
    const qsizetype fixed = verifying ? 1 : 2;
    // IsJournalCommand is tested again because value(0) gives an empty string on an empty list,
    // which would otherwise count as an export.
    if (!IsJournalCommand(arguments) || arguments.size() < fixed || arguments.size() > fixed + 1
        || (!verifying && arguments[1].isEmpty()))
        return {2, Usage};
    const QString file = arguments.size() > fixed ? arguments.last() : defaultDatabase;
    // Tested before opening so that a missing file gets its own message.
    if (!QFileInfo(file).isFile())
        return unusable(file, QStringLiteral("no such database file."));
    const ReadOnlyConnection connection(file);
    if (!connection.db().isOpen())
        return unusable(file, QStringLiteral("cannot be opened: %1").arg(connection.db().lastError().text()));
    return verifying ? verify(connection.db(), file) : exportTo(connection.db(), file, arguments[1]);
}

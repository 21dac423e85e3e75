#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class Statement;

// What one generation or text import did: the entries the store took and those it refused.
struct EntryTally {
    int added = 0;
    int refused = 0;
};

// The largest "to" minus "from" one generation may cover.
constexpr qint64 MaxGenerationSpan = 10000;

// The prefix followed by every number from "from" up to "to" in plain decimal; none when "to"
// is below "from".
QStringList GeneratedEntries(const QString &prefix, qint64 from, qint64 to);

// The lines of a names file as read from disk: its byte order mark decides the encoding, CR LF,
// CR and LF each end a line, and a break at the very end makes no empty last line.
QStringList EntryLinesOfFile(const QByteArray &bytes);

// Runs one insert into wz per entry on the statement object, all in one transaction. A refused
// insert is counted and skipped; the others stay. Throws DatabaseError, with nothing added, when
// the store cannot be reached or written at all.
EntryTally InsertEntries(const QStringList &entries, Statement &statement);

// The closing message of a run: the bare word when nothing was refused, the counts otherwise.
QString ClosingMessage(const QString &done, const EntryTally &tally);

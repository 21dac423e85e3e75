#pragma once

#include "common/Outcome.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// What one generation or text import did: the entries the store took, those it refused, the
// blank lines of a names file that were left out and, where the run looked for them, the
// entries left out because the list held them already.
struct EntryTally {
    int added = 0;
    int refused = 0;
    int blank = 0;
    std::optional<int> present;
};

// The largest "to" minus "from" one generation may cover.
constexpr qint64 MaxGenerationSpan = 10000;

// The prefix followed by every number from "from" up to "to" in plain decimal; none when "to"
// is below "from".
QStringList GeneratedEntries(const QString &prefix, qint64 from, qint64 to);

// A names file as read from disk: the lines to add, and how many blank ones were left out.
struct NamesFile {
    QStringList lines;
    int blank = 0;
    // Why the file cannot be used, in words for the operator; empty when it was read.
    QString problem;
};

// Reads the names file: its byte order mark decides the encoding, CR LF, CR and LF each end a
// line, and a break at the very end makes no empty last line. Lines of nothing but blanks are
// no names and are left out; the others stay as they are. Safe on any thread.
NamesFile ReadNamesFile(const QString &path);

// Runs one insert into wz per entry on the program connection, all in one transaction. A
// refused insert is counted and skipped; the others stay. Fails, with nothing added, when the
// store cannot be reached or written at all, saying why.
Outcome<EntryTally> InsertEntries(const QStringList &entries);

// The closing message of a run: the bare word when nothing was refused or left out and no
// entries were looked for in the list, the counts otherwise.
QString ClosingMessage(const QString &done, const EntryTally &tally);

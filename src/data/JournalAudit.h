#pragma once

#include "common/Outcome.h"
#include "data/JournalEntry.h"

#include <QSqlDatabase>

// The journal as stored: its entries in order, and the first whose winners column is no list
// of winners (0 when every one reads).
struct StoredJournal
{
    QList<JournalEntry> entries;
    qint64 firstUnreadable = 0;
};

// Every entry of db's journal, or why it cannot be read (no database, no journal table).
Outcome<StoredJournal> ReadJournal(const QSqlDatabase &db);

// The first entry that is missing, altered or out of the chain, in words; empty when the chain
// holds.
QString ChainFault(const StoredJournal &journal);

// The first current winner of db (a wz row with a prize, a photo row with a class) that the
// journal does not explain, in words; empty when all are; or why the winners cannot be read.
// A winner is explained when the journal's latest draw of that row gave it that grade, no
// undo of that draw and no re-initialisation of its mode came after, and the journal marked
// it absent exactly when the row is. An undo or absent entry that does not fit the draws
// before it is named instead.
Outcome<QString> WinnerFault(const QSqlDatabase &db, const StoredJournal &journal);

#pragma once

#include "data/JournalEntry.h"

#include <QSqlDatabase>

// Appends entry to the journal of db, inside the transaction the caller holds, so that it is
// kept exactly when the change it tells of is. Fills in its number, times, the previous
// entry's hash and its own. Throws DatabaseError when the engine refuses.
void AppendJournalEntry(const QSqlDatabase &db, JournalEntry entry);

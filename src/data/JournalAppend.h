#pragma once

#include "data/JournalEntry.h"

#include <QSqlDatabase>

// Appends entry to the journal of db, inside the transaction the caller holds, so that it is
// kept exactly when the change it tells of is. Fills in its number, times, the previous
// entry's hash and its own. Throws DatabaseError when the engine refuses.
void AppendJournalEntry(const QSqlDatabase &db, JournalEntry entry);

// Appends the entry of a change of participants (JournalKind::Import or Clear) of a mode, inside
// the caller's transaction: its pool is how many rows the mode's table (wz or photo) holds now.
// Throws DatabaseError when the engine refuses.
void AppendParticipantsEntry(const QSqlDatabase &db, const QString &kind, const QString &mode);

#pragma once

#include "data/StorageTrouble.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// What a run of inserts into wz came to.
struct EntryInsertOutcome
{
    int added = 0;
    // Entries left out because their text was in wz already, or earlier in the same run.
    int present = 0;
    int refused = 0;
    bool cancelled = false;
    // Set when the store could not be written at all; nothing was added then.
    bool failed = false;
    StorageTrouble trouble = StorageTrouble::None;
    QString engineMessage;
};

// Whether an entry whose text wz holds already is added once more or left out.
enum class RepeatedEntries { Add, Skip };

// Runs one insert into wz per entry on the connection, all in one transaction: a refused value
// is counted and skipped, while a full disk, a read-only or locked database or a cancel undoes
// the whole run. carryOn is asked now and then with the number of entries done; false cancels.
// A run that is kept appends one journal entry of kind import in the same transaction.
EntryInsertOutcome InsertEntryRows(QSqlDatabase db, const QStringList &entries, RepeatedEntries repeated,
                                   const std::function<bool(int done)> &carryOn = {});

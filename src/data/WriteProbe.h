#pragma once

#include "data/StorageTrouble.h"

#include <QSqlDatabase>

// Whether winners could be recorded now: tries a change of the file inside a transaction
// and takes it back. ReadOnly and DiskFull say that nothing can be recorded; a lock held by
// another program only shows as Locked.
StorageTrouble ProbeWriting(const QSqlDatabase &db);

#pragma once

#include "data/JournalAudit.h"

#include <QString>

// The printed journal: the reporting library's preview of the entries the window shows, with
// the chain's last hash at the foot of every page, so each sheet can be signed on its own.
namespace JournalPrint {

// The statement of the print: the entries up to the last one read, the winners' texts joined.
QString Statement(const StoredJournal &journal);

// The line at the foot of every page.
QString Footer(const StoredJournal &journal);

// Shows the preview; a failure, an unloadable library included, is shown to the operator.
void Print(const StoredJournal &journal);

}

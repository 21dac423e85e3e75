#pragma once

#include "data/JournalAudit.h"

#include <QString>
#include <QStringList>

// How the journal reads on screen: one row of texts per entry, and the line that says whether
// the chain holds.
namespace JournalRows {

// The column titles, in order.
QStringList Titles();

// The texts of one entry: number, local time, kind, mode, grade, pool, the winners' texts
// joined, the hash shortened. Winners that cannot be read say so.
QStringList Cells(const JournalEntry &entry, bool winnersReadable);

// The winners' texts joined by ", ".
QString WinnersText(const QList<JournalWinner> &winners);

// "N entries, chain intact. Last hash: ..." or the first fault of the chain.
QString ChainLine(const StoredJournal &journal);

// The text shown in the winners column of an entry whose winners cannot be read.
extern const QString UnreadableWinners;

}

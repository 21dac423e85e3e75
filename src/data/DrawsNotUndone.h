#pragma once

#include "data/JournalAudit.h"
#include "data/JournalEntry.h"

#include <QList>

#include <optional>

// The draws of one mode not undone yet, latest last, as the journal tells them: a draw goes
// on top, an undo takes the top one off, a re-initialisation leaves none. The audit checks each
// undo entry against it and the draw engine gives back its top one, so both keep one rule.
// Holds pointers into the entries it follows, which must outlive it.
class DrawsNotUndone
{
public:
    // Follows one entry of this mode. For an undo, gives the draw it takes off, or null when
    // none was left; null for every other kind.
    const JournalEntry *follow(const JournalEntry &entry);
    // The latest draw not undone yet, or null.
    const JournalEntry *latest() const { return m_draws.isEmpty() ? nullptr : m_draws.last(); }

private:
    QList<const JournalEntry *> m_draws;
};

// The latest draw of mode (JournalMode::...) in journal not undone yet, none when every one is.
std::optional<JournalEntry> LatestDrawNotUndone(const StoredJournal &journal, const QString &mode);

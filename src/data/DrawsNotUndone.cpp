/*
 * Replays the journal entries of one mode as a stack of draws, so that callers can find the latest
 * draw not yet undone.
 */
#include "data/DrawsNotUndone.h"

const JournalEntry *DrawsNotUndone::follow(const JournalEntry &entry)
{
    if (entry.kind == JournalKind::Draw)
        m_draws.append(&entry);
    else if (entry.kind == JournalKind::Reinitialisation)
        m_draws.clear();
    else if (entry.kind == JournalKind::Undo && !m_draws.isEmpty())
        return m_draws.takeLast();
    return nullptr;
}

std::optional<JournalEntry> LatestDrawNotUndone(const StoredJournal &journal, const QString &mode)
{
    DrawsNotUndone draws;
    for (const JournalEntry &entry : journal.entries)
        if (entry.mode == mode)
            draws.follow(entry);
    if (const JournalEntry *draw = draws.latest())
        return *draw;
    return std::nullopt;
}

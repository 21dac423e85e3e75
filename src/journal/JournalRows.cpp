/*
 * Turns journal entries into the grid's row texts and the chain's status line. The order of cells
 * in Cells matches the order of Titles, and the window indexes cells by that order.
 */
#include "journal/JournalRows.h"

namespace JournalRows {

namespace {

// Enough of the hash to tell entries apart on screen; the print carries the whole last one.
constexpr int ShownHashDigits = 16;

}

const QString UnreadableWinners = QStringLiteral("(cannot be read)");

QStringList Titles()
{
    return {QStringLiteral("No."),   QStringLiteral("Time"), QStringLiteral("Kind"),    QStringLiteral("Mode"),
            QStringLiteral("Grade"), QStringLiteral("Pool"), QStringLiteral("Winners"), QStringLiteral("Hash")};
}

QString WinnersText(const QList<JournalWinner> &winners)
{
    QStringList texts;
    for (const JournalWinner &winner : winners)
        texts.append(winner.text);
    return texts.join(QStringLiteral(", "));
}

QStringList Cells(const JournalEntry &entry, bool winnersReadable)
{
    QString time = entry.local;
    // Every 'T' in the stored local time becomes a space, so the date and time read apart.
    time.replace(QLatin1Char('T'), QLatin1Char(' '));
    return {QString::number(entry.seq),
            time,
            entry.kind,
            entry.mode,
            entry.grade,
            QString::number(entry.pool),
            winnersReadable ? WinnersText(entry.winners) : UnreadableWinners,
            entry.hash.left(ShownHashDigits)};
}

QString ChainLine(const StoredJournal &journal)
{
    // A fault found by ChainFault wins; the entry count and last hash appear only when none is
    // found.
    const QString fault = ChainFault(journal);
    if (!fault.isEmpty())
        return QStringLiteral("The chain is broken: %1").arg(fault);
    const QString intact = QStringLiteral("%1 entries, chain intact.").arg(journal.entries.size());
    if (journal.entries.isEmpty())
        return intact;
    return intact + QStringLiteral(" Last hash: %1").arg(journal.entries.last().hash);
}

}

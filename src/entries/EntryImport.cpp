/*
 * Turns a generation range or a names file into a list of entries, inserts them into wz on the
 * program connection, and words the closing message from the tally of what was added, refused and
 * skipped.
 */
#include "entries/EntryImport.h"

#include "data/EntryInserts.h"
#include "data/TDataModule2.h"
#include "platform/files/RegularFile.h"
#include "platform/files/TextEncoding.h"

namespace {

// Far beyond any list of names; a bigger file is something else, and would not fit in memory.
constexpr qint64 MaxNamesFileBytes = 256 * 1024 * 1024;

}

QStringList GeneratedEntries(const QString &prefix, qint64 from, qint64 to)
{
    QStringList entries;
    if (to < from)
        return entries;
    // The reservation never exceeds the span limit, so a huge range asks for no huge block at
    // once; from 5 to 7 gives three entries.
    entries.reserve(int(qMin<qint64>(to - from + 1, MaxGenerationSpan + 1)));
    for (qint64 n = from; n <= to; ++n)
        entries.append(prefix + QString::number(n));
    return entries;
}

NamesFile ReadNamesFile(const QString &path)
{
    NamesFile names;
    const RegularFile file = OpenRegularFile(path);
    // A path that cannot be opened as a regular file hands its reason on as the problem.
    if (!file.file) {
        names.problem = file.problem;
        return names;
    }
    if (file.file->size() > MaxNamesFileBytes) {
        names.problem = QStringLiteral("it is larger than %1 MB, too large for a list of names")
                            .arg(MaxNamesFileBytes / (1024 * 1024));
        return names;
    }
    const QByteArray bytes = file.file->readAll();
    // A read error stops here rather than importing part of the file.
    if (file.file->error() != QFileDevice::NoError) {
        names.problem = file.file->errorString();
        return names;
    }
    // Bytes that cannot be decoded as text give a reason and no lines.
    names.problem = UndecodableReason(bytes);
    if (!names.problem.isEmpty())
        return names;
    for (const TextLine &line : SplitLines(DecodeText(bytes).text)) {
        // Blank lines are only counted; the others are kept untrimmed.
        if (line.text.trimmed().isEmpty())
            ++names.blank;
        else
            names.lines.append(line.text);
    }
    return names;
}

Outcome<EntryTally> InsertEntries(const QStringList &entries)
{
    const Outcome<QSqlDatabase> db = TDataModule2::openProgramConnection();
    if (!db.ok())
        return Outcome<EntryTally>::failure(db.why());
    const EntryInsertOutcome outcome = InsertEntryRows(db.value(), entries, RepeatedEntries::Add);
    if (outcome.failed) {
        return Outcome<EntryTally>::failure(
            QStringLiteral("Nothing was added: %1. (%2)").arg(TroubleReason(outcome.trouble), outcome.engineMessage));
    }
    // Blank is 0 and present is empty, since this path reads no file and looks for nothing already
    // in the list.
    return EntryTally{outcome.added, outcome.refused, 0, std::nullopt};
}

QString ClosingMessage(const QString &done, const EntryTally &tally)
{
    // With nothing refused or skipped the bare word comes back; otherwise 10 added and 2 blank
    // gives "Complete! 10 entries added, 2 blank lines skipped."
    if (tally.refused == 0 && tally.blank == 0 && !tally.present)
        return done;
    QString message = QStringLiteral("%1 %2 entries added").arg(done).arg(tally.added);
    if (tally.present)
        message += QStringLiteral(", %1 skipped as already in the list").arg(*tally.present);
    if (tally.refused > 0)
        message += QStringLiteral(", %1 refused by the database").arg(tally.refused);
    if (tally.blank > 0)
        message += QStringLiteral(", %1 blank lines skipped").arg(tally.blank);
    return message + u'.';
}

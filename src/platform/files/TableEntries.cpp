/*
 * Turns a table file into what a draw needs: a preview of its first rows to choose columns by, and
 * the entries, one line of text per row. Both are built on ReadTableFile, whose sink lambdas
 * gather the rows and return whether the reading goes on.
 */
#include "platform/files/TableEntries.h"

#include "platform/files/TableFile.h"

Outcome<TablePreview> PreviewTableFile(const QString &path, int rowCount)
{
    TablePreview preview;
    const Outcome<> read = ReadTableFile(path, [&](const QStringList &cells, int) {
        preview.rows.append(cells);
        preview.columns = qMax(preview.columns, int(cells.size()));
        // Returning false once rowCount rows are kept stops the reader; a rowCount of 0 or less
        // still keeps the first row.
        return preview.rows.size() < rowCount;
    });
    if (!read.ok())
        return Outcome<TablePreview>::failure(read.why());
    return preview;
}

QString EntryOfRow(const QStringList &cells, const QList<int> &columns)
{
    QStringList parts;
    for (const int column : columns) {
        // A column past the end of a row counts as blank, so short rows never index out of range.
        if (column >= cells.size() || cells.at(column).trimmed().isEmpty())
            continue;
        // An entry is one line of the draw text: a break inside a cell becomes a space.
        QString cell = cells.at(column);
        cell.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        cell.replace(u'\n', u' ');
        cell.replace(u'\r', u' ');
        parts.append(cell);
    }
    return parts.join(u' ');
}

Outcome<TableEntries> ReadTableEntries(const QString &path, const EntryColumns &columns,
                                       const std::function<bool()> &goOn)
{
    TableEntries table;
    bool first = true;
    const Outcome<> read = ReadTableFile(path, [&](const QStringList &cells, int) {
        // The header row is dropped without counting as blank, and goOn is still asked after it.
        if (first && columns.header) {
            first = false;
            return goOn();
        }
        first = false;
        const QString entry = EntryOfRow(cells, columns.columns);
        if (entry.isEmpty())
            ++table.blank;
        else
            table.entries.append(entry);
        return goOn();
    });
    if (!read.ok())
        return Outcome<TableEntries>::failure(read.why());
    return table;
}

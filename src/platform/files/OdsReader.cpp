/*
 * Reads the first sheet of an OpenDocument spreadsheet as rows of cell texts. ReadOdsRows streams
 * content.xml out of the archive into an XML stream reader, steps down to the first table and
 * hands it to TableReader. Its rows() walks the row elements, also inside row groups, and its
 * row() collects the cells of one row. Repeated rows and cells are expanded, and rows without text
 * are skipped but still counted. A sink that returns false stops the reading at every level
 * through the shared flag.
 */
#include "platform/files/OdsReader.h"

#include "platform/files/WorkbookArchive.h"

#include <QXmlStreamReader>

namespace {

// The largest content part accepted, 2 GiB, which is passed as the limit to archive.stream.
constexpr qint64 MaxContentBytes = 2048LL * 1024 * 1024;
// A sheet repeats its empty cells to the last column; a value repeated wider than Excel's
// widest sheet is no list of names.
constexpr int MaxColumns = 16384;

const QString ContentPart = QStringLiteral("content.xml");

// The text of one paragraph: spaces, tabs and line breaks written as elements count too.
QString paragraphText(QXmlStreamReader &xml)
{
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("p"))
            break;
        if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("s")) {
                bool counted = false;
                const int count = xml.attributes().value(QLatin1String("c")).toInt(&counted);
                // A missing or unreadable count gives one space, and any other count is kept
                // between 1 and 1024: c="3" adds three spaces.
                text += QString(counted ? qBound(1, count, 1024) : 1, u' ');
            } else if (xml.name() == QLatin1String("tab")) {
                text += u'\t';
            } else if (xml.name() == QLatin1String("line-break")) {
                text += u'\n';
            } else if (xml.name() == QLatin1String("note") || xml.name() == QLatin1String("annotation")) {
                // Note and annotation bodies are skipped whole, so their text stays out of the
                // cell.
                xml.skipCurrentElement();
            }
        }
    }
    return text;
}

// The text of the cell the reader is on: its paragraphs, one line each; comments left out.
QString cellText(QXmlStreamReader &xml)
{
    QStringList paragraphs;
    // readNextStartElement stops at the cell's end element, so only the cell's own children are
    // read.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("p"))
            paragraphs.append(paragraphText(xml));
        else
            xml.skipCurrentElement();
    }
    return paragraphs.join(u'\n');
}

int repeatCount(const QXmlStreamReader &xml, QLatin1String attribute)
{
    bool counted = false;
    const int count = xml.attributes().value(attribute).toInt(&counted);
    // A missing, unreadable, zero or negative count means the element stands once.
    return counted && count > 0 ? count : 1;
}

struct TableReader {
    QXmlStreamReader &xml;
    int rowNumber = 0;

    Outcome<QStringList> row()
    {
        QStringList cells;
        int column = 0;
        while (xml.readNextStartElement()) {
            const bool covered = xml.name() == QLatin1String("covered-table-cell");
            if (!covered && xml.name() != QLatin1String("table-cell")) {
                xml.skipCurrentElement();
                continue;
            }
            const int repeated = repeatCount(xml, QLatin1String("number-columns-repeated"));
            // A cell covered by a merged range repeats nothing: the value shows once.
            const QString text = cellText(xml);
            // column counts every position, empty ones too, while cells grows only up to the last
            // cell with text. "a", an empty cell repeated 3 times, then "b" give a, three empty
            // strings and b; trailing empty cells add nothing.
            if (!covered && !text.isEmpty()) {
                // Only cells with text are checked against the width, so the long run of empty
                // cells that a sheet ends its rows with never fails.
                if (qint64(column) + repeated > MaxColumns)
                    return Outcome<QStringList>::failure(
                        QStringLiteral("row %1 is wider than %2 columns").arg(rowNumber).arg(MaxColumns));
                while (cells.size() < column)
                    cells.append(QString());
                for (int i = 0; i < repeated; ++i)
                    cells.append(text);
            }
            column += repeated;
        }
        return cells;
    }

    // Goes through the rows of the table the reader is in, also inside row groups.
    Outcome<> rows(const TableRowSink &sink, bool &more)
    {
        while (more && xml.readNextStartElement()) {
            const QStringView name = xml.name();
            if (name == QLatin1String("table-row-group") || name == QLatin1String("table-header-rows")
                || name == QLatin1String("table-rows")) {
                const Outcome<> inner = rows(sink, more);
                if (!inner.ok())
                    return inner;
                continue;
            }
            if (name != QLatin1String("table-row")) {
                xml.skipCurrentElement();
                continue;
            }
            const int repeated = repeatCount(xml, QLatin1String("number-rows-repeated"));
            const int first = rowNumber + 1;
            // The count moves on before the row is read, so skipped empty rows still keep later
            // row numbers in line with the sheet.
            rowNumber += repeated;
            const Outcome<QStringList> cells = row();
            if (!cells.ok())
                return Outcome<>::failure(cells.why());
            if (cells.value().isEmpty())
                continue;
            // A repeated row goes to the sink once per repetition, numbered first, first + 1 and
            // so on.
            for (int i = 0; more && i < repeated; ++i)
                more = sink(cells.value(), first + i);
        }
        return {};
    }
};

}

Outcome<> ReadOdsRows(WorkbookArchive &archive, const TableRowSink &sink)
{
    if (!archive.has(ContentPart))
        return Outcome<>::failure(QStringLiteral("it is a zip archive but no OpenDocument spreadsheet: it has no %1")
                                      .arg(ContentPart));
    return archive.stream(ContentPart, MaxContentBytes, [&](QIODevice &device) -> Outcome<> {
        QXmlStreamReader xml(&device);
        bool more = true;
        bool found = false;
        // The wrapping elements are stepped into rather than skipped; any other element is
        // skipped, and only the first table is read.
        while (!found && xml.readNextStartElement()) {
            const QStringView name = xml.name();
            if (name == QLatin1String("table")) {
                found = true;
                TableReader table{xml};
                const Outcome<> done = table.rows(sink, more);
                if (!done.ok())
                    return done;
            } else if (name != QLatin1String("document-content") && name != QLatin1String("body")
                       && name != QLatin1String("spreadsheet")) {
                xml.skipCurrentElement();
            }
        }
        // An XML error is reported only while the sink still wanted rows.
        if (more && xml.hasError())
            return Outcome<>::failure(QStringLiteral("the part %1 of the spreadsheet is damaged (line %2: %3)")
                                          .arg(ContentPart)
                                          .arg(xml.lineNumber())
                                          .arg(xml.errorString()));
        if (!found)
            return Outcome<>::failure(QStringLiteral("the spreadsheet has no sheet"));
        return {};
    });
}

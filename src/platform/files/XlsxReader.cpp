/*
 * Reads the rows of an .xlsx workbook's first sheet out of its archive. findParts takes the
 * relation id of the first sheet from xl/workbook.xml and looks it up, together with the shared
 * strings part, in the workbook's relations. The shared strings are then read whole into a list,
 * and the sheet is streamed through QXmlStreamReader so rows reach the sink one at a time.
 * SheetReader turns each row's cells into a list indexed by column, resolving shared text,
 * booleans and numbers into what the sheet shows.
 */
#include "platform/files/XlsxReader.h"

#include "platform/files/WorkbookArchive.h"

#include <QHash>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// Parts that describe the workbook are small; a sheet of a million rows is not.
constexpr qint64 MaxDescriptionBytes = 64 * 1024 * 1024;
// The limit on sheets and shared strings as unpacked, 2048 MB in messages; both grow with the
// rows.
constexpr qint64 MaxSheetBytes = 2048LL * 1024 * 1024;
// Excel's own limit of columns.
constexpr int MaxColumns = 16384;

const QString WorkbookPart = QStringLiteral("xl/workbook.xml");

// Reports the line of the part where QXmlStreamReader stopped, with its reason.
Outcome<> xmlProblem(const QString &part, const QXmlStreamReader &xml)
{
    return Outcome<>::failure(QStringLiteral("the part %1 of the workbook is damaged (line %2: %3)")
                                  .arg(part)
                                  .arg(xml.lineNumber())
                                  .arg(xml.errorString()));
}

// A target of the workbook's relations, as a part name of the archive.
QString partOf(const QString &target)
{
    // Targets are relative to xl/ unless they start with a slash: "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml", and "/xl/sheet.xml" becomes "xl/sheet.xml".
    return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
}

struct WorkbookParts {
    QString firstSheet;
    QString sharedStrings;
};

// The workbook part only gives the relation id of the first sheet; both part names come from the
// relations part.
Outcome<WorkbookParts> findParts(WorkbookArchive &archive)
{
    const Outcome<QByteArray> workbook = archive.read(WorkbookPart, MaxDescriptionBytes);
    if (!workbook.ok())
        return Outcome<WorkbookParts>::failure(workbook.why());
    QString sheetId;
    QXmlStreamReader xml(workbook.value());
    // Only the workbook and sheets elements are entered and every other element is skipped whole,
    // so the first sheet element met is the first one in the list of sheets.
    while (sheetId.isEmpty() && xml.readNextStartElement() ) {
        if (xml.name() == QLatin1String("sheet")) {
            // The attribute is matched by its local name, so the namespaced r:id of the sheet
            // matches; a sheet without one ends the search with no id and fails below.
            for (const QXmlStreamAttribute &attribute : xml.attributes())
                if (attribute.name() == QLatin1String("id"))
                    sheetId = attribute.value().toString();
            break;
        }
        if (xml.name() != QLatin1String("workbook") && xml.name() != QLatin1String("sheets"))
            xml.skipCurrentElement();
    }
    if (sheetId.isEmpty())
        return Outcome<WorkbookParts>::failure(QStringLiteral("the workbook has no sheet"));

    const QString relationsPart = QStringLiteral("xl/_rels/workbook.xml.rels");
    const Outcome<QByteArray> relations = archive.read(relationsPart, MaxDescriptionBytes);
    if (!relations.ok())
        return Outcome<WorkbookParts>::failure(relations.why());
    WorkbookParts parts;
    QXmlStreamReader rels(relations.value());
    // The root Relationships element is not skipped, so the loop walks into it and sees each
    // Relationship; a second shared strings relation replaces the first.
    while (rels.readNextStartElement()) {
        if (rels.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes attributes = rels.attributes();
        const QString target = partOf(attributes.value(QLatin1String("Target")).toString());
        if (attributes.value(QLatin1String("Id")) == sheetId)
            parts.firstSheet = target;
        else if (attributes.value(QLatin1String("Type")).endsWith(QLatin1String("/sharedStrings")))
            parts.sharedStrings = target;
        rels.skipCurrentElement();
    }
    if (parts.firstSheet.isEmpty())
        return Outcome<WorkbookParts>::failure(QStringLiteral("the workbook does not say where its first sheet is"));
    return parts;
}

// The text of a string item: its runs joined, without the phonetic guide some East Asian
// workbooks add.
QString itemText(QXmlStreamReader &xml)
{
    QString text;
    // The reader starts on an si, is or r start tag and stops at that element's end tag; runs are
    // read by recursion, and their properties and the phonetic guide are skipped.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("t"))
            text += xml.readElementText();
        else if (xml.name() == QLatin1String("r"))
            text += itemText(xml);
        else
            xml.skipCurrentElement();
    }
    return text;
}

Outcome<QStringList> readSharedStrings(WorkbookArchive &archive, const QString &part)
{
    QStringList strings;
    // A workbook without shared strings gets an empty list, and any cell that still names shared
    // text then fails in cellValue.
    if (part.isEmpty())
        return strings;
    const Outcome<> done = archive.stream(part, MaxSheetBytes, [&](QIODevice &device) -> Outcome<> {
        QXmlStreamReader xml(&device);
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("si"))
                strings.append(itemText(xml));
            else if (xml.name() != QLatin1String("sst"))
                xml.skipCurrentElement();
        }
        // A damaged part fails the reading instead of leaving a shortened list, which would shift
        // the index of later strings.
        if (xml.hasError())
            return xmlProblem(part, xml);
        return {};
    });
    if (!done.ok())
        return Outcome<QStringList>::failure(done.why());
    return strings;
}

// The column of a cell reference such as "C7", counted from 0; -1 when there is none.
int columnOf(QStringView reference)
{
    // Letters count in base 26 from 1: "C7" gives 3, then 2; "AB12" gives 1*26+2 = 28, then 27;
    // "XFD", the last column, gives 16383. Lower case or a fourth letter gives -1.
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters == 0 ? -1 : column - 1;
}

struct SheetReader {
    QXmlStreamReader &xml;
    const QStringList &shared;

    // The value of the cell element the reader is on, as a person sees it.
    Outcome<QString> cellValue()
    {
        // The type is copied before reading on, because attributes belong to the current token and
        // change as the reader moves.
        const QString type = xml.attributes().value(QLatin1String("t")).toString();
        QString stored;
        QString inlineText;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("v"))
                stored = xml.readElementText();
            else if (xml.name() == QLatin1String("is"))
                inlineText = itemText(xml);
            else
                xml.skipCurrentElement();
        }
        // Shared text is an index into the list, so "3" gives the fourth string; a value that is
        // not a number, or an index outside the list, fails the whole reading.
        if (type == QLatin1String("s")) {
            bool number = false;
            const int index = stored.toInt(&number);
            if (!number || index < 0 || index >= shared.size())
                return Outcome<QString>::failure(
                    QStringLiteral("a cell names shared text %1, which the workbook does not have").arg(stored));
            return shared.at(index);
        }
        if (type == QLatin1String("inlineStr"))
            return inlineText;
        if (type == QLatin1String("b"))
            return stored == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        // A cell without a type is a number.
        if (type.isEmpty() || type == QLatin1String("n"))
            return ShownNumber(stored);
        // Text of a formula, an error value such as #N/A, a date written as text.
        return stored;
    }

    Outcome<> row(int rowNumber, const TableRowSink &sink, bool &more)
    {
        QStringList cells;
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("c")) {
                xml.skipCurrentElement();
                continue;
            }
            // The reference points into the current token, so it is used only before cellValue
            // moves the reader on.
            const QStringView reference = xml.attributes().value(QLatin1String("r"));
            // A cell without a reference goes to the column after those kept so far.
            const int column = reference.isEmpty() ? int(cells.size()) : columnOf(reference);
            if (column < 0 || column >= MaxColumns)
                return Outcome<>::failure(QStringLiteral("row %1 has a cell at %2, outside any sheet")
                                              .arg(rowNumber)
                                              .arg(reference.toString()));
            const Outcome<QString> value = cellValue();
            if (!value.ok())
                return Outcome<>::failure(QStringLiteral("row %1: %2").arg(rowNumber).arg(value.why()));
            // Empty cells are not stored, so trailing empty cells never lengthen a row, and a row
            // with no value reaches no sink.
            if (value.value().isEmpty())
                continue;
            // Gaps before the column are filled with empty strings so that the index equals the
            // column: a single value at C gives ["", "", value].
            while (cells.size() <= column)
                cells.append(QString());
            cells[column] = value.value();
        }
        if (!cells.isEmpty())
            more = sink(cells, rowNumber);
        return {};
    }
};

}

QString ShownNumber(const QString &stored)
{
    bool number = false;
    const double value = stored.toDouble(&number);
    // Anything that is not a finite number, such as text or "NaN", comes back unchanged.
    if (!number || !std::isfinite(value))
        return stored;
    // Every whole number up to 15 digits is exact in a double and shows without a decimal point.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    // Other values get 15 significant digits, which hides binary noise: "0.30000000000000004"
    // shows as 0.3, and 1e20 as 1e+20.
    return QString::number(value, 'g', 15);
}

Outcome<> ReadXlsxRows(WorkbookArchive &archive, const TableRowSink &sink)
{
    // The workbook part is checked first, so a zip archive that is not an Excel workbook is named
    // as such rather than reported as a missing part.
    if (!archive.has(WorkbookPart))
        return Outcome<>::failure(QStringLiteral("it is a zip archive but no Excel workbook: it has no %1")
                                      .arg(WorkbookPart));
    const Outcome<WorkbookParts> parts = findParts(archive);
    if (!parts.ok())
        return Outcome<>::failure(parts.why());
    // The shared strings are read before the sheet so every cell can be resolved while the sheet
    // is streamed.
    const Outcome<QStringList> shared = readSharedStrings(archive, parts.value().sharedStrings);
    if (!shared.ok())
        return Outcome<>::failure(shared.why());

    const QString sheetPart = parts.value().firstSheet;
    return archive.stream(sheetPart, MaxSheetBytes, [&](QIODevice &device) -> Outcome<> {
        QXmlStreamReader xml(&device);
        SheetReader sheet{xml, shared.value()};
        int lastRow = 0;
        bool more = true;
        while (more && xml.readNextStartElement()) {
            const QStringView name = xml.name();
            // These elements are entered rather than skipped, so the rows inside them are reached.
            if (name == QLatin1String("worksheet") || name == QLatin1String("sheetData"))
                continue;
            if (name != QLatin1String("row")) {
                xml.skipCurrentElement();
                continue;
            }
            bool numbered = false;
            const int rowNumber = xml.attributes().value(QLatin1String("r")).toInt(&numbered);
            // A row without a number follows the one before it; numbers stay as the sheet gives
            // them, so rows with no value leave gaps in the numbering.
            lastRow = numbered ? rowNumber : lastRow + 1;
            const Outcome<> done = sheet.row(lastRow, sink, more);
            if (!done.ok())
                return done;
        }
        // When the sink stops the reading, the result is success, whatever follows in the part.
        if (more && xml.hasError())
            return xmlProblem(sheetPart, xml);
        return {};
    });
}

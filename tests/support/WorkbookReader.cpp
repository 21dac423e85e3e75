/*
 * Reads an Office Open XML workbook by pulling its parts out with the unzip tool. It collects the
 * workbook's sheet names, the shared strings, the bold styles and the first sheet's cells, which
 * it resolves against those strings and styles. It also collects the picture anchors from the
 * first drawing and the media files. A part that cannot be extracted reads as empty bytes, which
 * the XML readers pass over without finding elements. The result is valid only when workbook.xml
 * named at least one sheet.
 */
#include "support/WorkbookReader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

QByteArray Part(const QString &path, const QString &name)
{
    QProcess unzip;
    // -p prints the named part to standard output, with no file written to disk.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    unzip.waitForFinished(30000);
    return unzip.readAllStandardOutput();
}

QStringList PartNames(const QString &path)
{
    QProcess unzip;
    // -Z1 lists one part name per line. A failed listing makes ReadWorkbook return early with an
    // invalid result.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
    unzip.waitForFinished(30000);
    if (unzip.exitCode() != 0)
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// "B12" as (1, 11).
QPoint CellPosition(const QString &reference)
{
    int column = 0;
    int i = 0;
    while (i < reference.size() && reference[i].isLetter()) {
        // The letters are read as base 26 with A as 1. For "AB3", A gives 1 and B gives 1*26+2=28,
        // so the column is 27 and the row 2.
        column = column * 26 + (reference[i].toLatin1() - 'A' + 1);
        ++i;
    }
    return QPoint(column - 1, reference.mid(i).toInt() - 1);
}

QStringList SharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    QString current;
    while (!reader.atEnd()) {
        reader.readNext();
        // A string item may hold several text runs, which are concatenated. Its index is its order
        // in the file.
        if (reader.isStartElement() && reader.name() == QLatin1String("si"))
            current.clear();
        else if (reader.isStartElement() && reader.name() == QLatin1String("t"))
            current += reader.readElementText();
        else if (reader.isEndElement() && reader.name() == QLatin1String("si"))
            strings.append(current);
    }
    return strings;
}

// The style indexes whose font is bold.
QList<int> BoldStyles(const QByteArray &xml)
{
    QList<bool> boldFonts;
    QList<int> bold;
    QXmlStreamReader reader(xml);
    QString section;
    int style = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) {
            if (reader.isEndElement() && (reader.name() == QLatin1String("fonts") || reader.name() == QLatin1String("cellXfs")))
                section.clear();
            continue;
        }
        const QString name = reader.name().toString();
        // The section is set only inside fonts or cellXfs and cleared at their end. So xf elements
        // elsewhere, such as in cellStyleXfs, are neither counted nor checked.
        if (name == QLatin1String("fonts") || name == QLatin1String("cellXfs"))
            section = name;
        else if (section == QLatin1String("fonts") && name == QLatin1String("font"))
            boldFonts.append(false);
        else if (section == QLatin1String("fonts") && name == QLatin1String("b"))
            boldFonts.last() = true;
        else if (section == QLatin1String("cellXfs") && name == QLatin1String("xf")) {
            // Style indexes count the xf elements of cellXfs in order. With fonts [regular, bold]
            // and xfs of fontId 0, 1 and 1, the bold styles are [1, 2].
            const int font = reader.attributes().value(QLatin1String("fontId")).toInt();
            // A fontId beyond the fonts read is taken as not bold.
            if (font < boldFonts.size() && boldFonts[font])
                bold.append(style);
            ++style;
        }
    }
    return bold;
}

}

bool operator<(const QPoint &a, const QPoint &b)
{
    // Row-major order, so a QMap of cells iterates row by row and left to right within each row.
    return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
}

QStringList WorkbookContent::row(int row) const
{
    // The widest column used in this row. A row with no cells stays at -1 and gives an empty list.
    int last = -1;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        if (it.key().y() == row)
            last = std::max(last, it.key().x());
    }
    QStringList texts;
    // Missing cells before the last filled one come out as empty texts.
    for (int column = 0; column <= last; ++column)
        texts.append(cell(column, row));
    return texts;
}

WorkbookContent ReadWorkbook(const QString &path)
{
    WorkbookContent content;
    content.parts = PartNames(path);
    if (content.parts.isEmpty())
        return content;

    QXmlStreamReader workbook(Part(path, QStringLiteral("xl/workbook.xml")));
    while (!workbook.atEnd()) {
        workbook.readNext();
        if (workbook.isStartElement() && workbook.name() == QLatin1String("sheet"))
            content.sheetNames.append(workbook.attributes().value(QLatin1String("name")).toString());
    }

    const QStringList strings = SharedStrings(Part(path, QStringLiteral("xl/sharedStrings.xml")));
    const QList<int> boldStyles = BoldStyles(Part(path, QStringLiteral("xl/styles.xml")));
    QXmlStreamReader sheet(Part(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QPoint position;
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1String("c")) {
            // The c element sets the position and type that the following v element uses. Its
            // style index decides boldness even when the cell has no value.
            position = CellPosition(sheet.attributes().value(QLatin1String("r")).toString());
            type = sheet.attributes().value(QLatin1String("t")).toString();
            if (boldStyles.contains(sheet.attributes().value(QLatin1String("s")).toInt()))
                content.boldCells[position] = true;
        } else if (sheet.name() == QLatin1String("v")) {
            const QString value = sheet.readElementText();
            // Type "s" means the value is an index into the shared strings. An index past their
            // end gives an empty text.
            content.cells[position] = type == QLatin1String("s") ? strings.value(value.toInt()) : value;
        }
    }

    QXmlStreamReader drawing(Part(path, QStringLiteral("xl/drawings/drawing1.xml")));
    QPoint anchor;
    bool inFrom = false;
    while (!drawing.atEnd()) {
        drawing.readNext();
        if (drawing.isStartElement() && drawing.name() == QLatin1String("from"))
            inFrom = true;
        else if (drawing.isEndElement() && drawing.name() == QLatin1String("from")) {
            inFrom = false;
            // An anchor is recorded at the end of each from element, as zero-based column and row.
            // The to corner is ignored.
            content.pictureCells.append(anchor);
        } else if (inFrom && drawing.isStartElement() && drawing.name() == QLatin1String("col"))
            anchor.setX(drawing.readElementText().toInt());
        else if (inFrom && drawing.isStartElement() && drawing.name() == QLatin1String("row"))
            anchor.setY(drawing.readElementText().toInt());
    }

    QStringList mediaNames = content.parts.filter(QRegularExpression(QStringLiteral("^xl/media/")));
    // Sorted by part name as text, which sets the order of media.
    mediaNames.sort();
    for (const QString &name : mediaNames)
        content.media.append(Part(path, name));
    // The result is valid only when at least one sheet name was found.
    content.valid = !content.sheetNames.isEmpty();
    return content;
}

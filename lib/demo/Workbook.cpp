/*
 * Writes report rows into a new workbook file through libxlsxwriter: an optional bold header row,
 * then one row per record from the chosen first row and column, with numbers as numbers and
 * everything else as text. With pictures on, the last value of each row is read as a file path,
 * and its thumbnail goes in the column after the data, with that row and column grown to fit.
 * Column widths follow the longest text, and the header row is frozen and can carry an autofilter.
 * The file is complete only once the workbook is closed at the end of write.
 */
#include "Workbook.h"

#include "Thumbnail.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <xlsxwriter.h>

#include <algorithm>

namespace {

// Column widths are counted in characters, text length plus two, clamped between these bounds.
constexpr int MinimumColumnChars = 8;
constexpr int MaximumColumnChars = 60;

// Spreadsheet programs size columns in characters of the default font, about 7 pixels each.
double CharsForPixels(int pixels)
{
    // E.g. a 96 pixel thumbnail plus its 6 pixel margin: 102 / 7 + 1 ≈ 15.6 characters.
    return pixels / 7.0 + 1;
}

bool IsNumber(const QVariant &value)
{
    // Only integer and double types count; bools, dates and strings are written as text.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

class WorkbookWriter
{
public:
    WorkbookWriter(const ReportData &data, const WorkbookOptions &options) : m_data(data), m_options(options) {}
    ~WorkbookWriter()
    {
        // A workbook never closed still holds temporary files of the library's own.
        if (m_workbook)
            workbook_close(m_workbook);
    }

    // m_workbook is set to null once closed, so the destructor closes only a workbook abandoned by
    // an early return.
    bool write(const QString &path, QString &error)
    {
        const QByteArray file = QFile::encodeName(path);
        m_workbook = workbook_new(file.constData());
        if (!m_workbook) {
            error = QStringLiteral("the workbook could not be started");
            return false;
        }
        const QByteArray sheetName = m_options.sheetName.toUtf8();
        // An empty name lets the library pick its default; a name the library rejects comes back
        // as null.
        m_sheet = workbook_add_worksheet(m_workbook, sheetName.isEmpty() ? nullptr : sheetName.constData());
        if (!m_sheet) {
            error = QStringLiteral("\"%1\" is not a valid sheet name").arg(m_options.sheetName);
            return false;
        }
        m_bold = workbook_add_format(m_workbook);
        format_set_bold(m_bold);
        format_set_bottom(m_bold, LXW_BORDER_THIN);

        const int columns = int(m_data.columns.size());
        // Each column starts at 8 characters, and header and cell text can only widen it.
        QList<int> widths(columns, MinimumColumnChars);
        int row = m_options.firstRow;
        if (m_options.header) {
            for (int column = 0; column < columns; ++column) {
                const QByteArray text = m_data.columns[column].toUtf8();
                worksheet_write_string(m_sheet, row, column + m_options.firstColumn, text.constData(), m_bold);
                widths[column] = std::max(widths[column], int(m_data.columns[column].size()) + 2);
            }
            ++row;
        }
        const int headerRow = m_options.firstRow;
        int pictureWidth = 0;
        for (const QVariantList &values : m_data.rows) {
            for (int column = 0; column < columns && column < values.size(); ++column) {
                writeValue(row, column + m_options.firstColumn, values[column]);
                widths[column] = std::max(widths[column], int(CellText(values[column]).size()) + 2);
            }
            // Pictures go one column past the last data column, and the path is the row's last
            // value.
            if (m_options.pictures && columns > 0 && !values.isEmpty()) {
                const int width = insertPicture(row, columns + m_options.firstColumn, CellText(values.last()));
                pictureWidth = std::max(pictureWidth, width);
            }
            ++row;
        }
        for (int column = 0; column < columns; ++column) {
            const int col = column + m_options.firstColumn;
            worksheet_set_column(m_sheet, col, col, std::min(widths[column], MaximumColumnChars), nullptr);
        }
        if (pictureWidth > 0) {
            const int col = columns + m_options.firstColumn;
            worksheet_set_column(m_sheet, col, col, CharsForPixels(pictureWidth + 6), nullptr);
        }
        if (m_options.header) {
            // Freezing below the header keeps it, and any rows above it, in view while scrolling;
            // the filter spans from the header to the last written row.
            worksheet_freeze_panes(m_sheet, headerRow + 1, 0);
            if (m_options.autoFilter && columns > 0)
                worksheet_autofilter(m_sheet, headerRow, m_options.firstColumn, std::max(headerRow, row - 1),
                                     m_options.firstColumn + columns - 1);
        }

        const lxw_error closed = workbook_close(m_workbook);
        m_workbook = nullptr;
        if (closed != LXW_NO_ERROR) {
            error = QString::fromUtf8(lxw_strerror(closed));
            return false;
        }
        return true;
    }

private:
    void writeValue(int row, int column, const QVariant &value)
    {
        // A null value leaves the cell blank rather than writing an empty string.
        if (value.isNull())
            return;
        if (IsNumber(value)) {
            worksheet_write_number(m_sheet, row, column, value.toDouble(), nullptr);
            return;
        }
        const QByteArray text = CellText(value).toUtf8();
        worksheet_write_string(m_sheet, row, column, text.constData(), nullptr);
    }

    // Returns the picture's width in pixels, 0 when the row has none.
    int insertPicture(int row, int column, const QString &path)
    {
        // A missing path or file, or a picture that yields no thumbnail, gives 0 and leaves the
        // row at its height.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return 0;
        const Thumbnail thumbnail = MakeThumbnail(path, m_options.thumbnailSize);
        if (thumbnail.jpeg.isEmpty())
            return 0;
        // The library reads the buffer again when the workbook closes.
        m_pictures.append(thumbnail.jpeg);
        const QByteArray &jpeg = m_pictures.last();
        QByteArray description = QFileInfo(path).fileName().toUtf8();
        lxw_image_options options = {};
        // A 3 pixel offset on each side at scale 1 is the margin that the 6 pixels added to row
        // and column sizes make room for.
        options.x_offset = 3;
        options.y_offset = 3;
        options.x_scale = 1;
        options.y_scale = 1;
        options.description = description.data();
        if (worksheet_insert_image_buffer_opt(m_sheet, row, column,
                                              reinterpret_cast<const unsigned char *>(jpeg.constData()),
                                              size_t(jpeg.size()), &options) != LXW_NO_ERROR)
            return 0;
        // Points are 3/4 of a pixel; the row grows to hold the picture and its margin.
        worksheet_set_row(m_sheet, row, (thumbnail.size.height() + 6) * 0.75, nullptr);
        // The width sizes the picture column; e.g. a 96×72 thumbnail sets this row to (72 + 6) ×
        // 0.75 = 58.5 points.
        return thumbnail.size.width();
    }

    const ReportData &m_data;
    const WorkbookOptions &m_options;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    QList<QByteArray> m_pictures;
};

}

// A fresh writer per call, so no workbook state carries over between calls.
bool WriteWorkbook(const ReportData &data, const WorkbookOptions &options, const QString &path, QString &error)
{
    WorkbookWriter writer(data, options);
    return writer.write(path, error);
}

/*
 * Lays out and paints a report table on any paged device: measure first works out column widths,
 * row heights and where each page starts, then render paints page by page from that one layout.
 * Column widths come from the widest text in each column. They are stretched to fill the page, or,
 * when the table is too wide, capped narrowest first so long text wraps. Row heights follow the
 * wrapped text. The first page carries the title and print time, every page repeats the header row
 * and ends with an optional footer and a page count, and the mutable page-per-row list is refilled
 * on each render.
 */
#include "PrintedReport.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Used both to measure and to draw cells, so a wrapped cell paints within the height rowHeight
// measured for it.
constexpr int WrapFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

// Metrics are taken for the painter's device, so sizes come out in that device's units, e.g. a
// high-resolution printer's, not the screen's.
QFontMetricsF Metrics(const QFont &font, QPainter &painter)
{
    return QFontMetricsF(font, painter.device());
}

}

// Values are turned into text once here, null as empty, so measuring and painting use the same
// strings however often render runs.
PrintedReport::PrintedReport(ReportData data, QString title, QDateTime printedAt, QString footer)
    : m_headers(data.columns), m_title(std::move(title)), m_printedAt(std::move(printedAt)), m_footer(std::move(footer))
{
    m_cells.reserve(data.rows.size());
    for (const QVariantList &row : data.rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QVariant &value : row)
            cells.append(CellText(value));
        m_cells.append(cells);
    }
    // Body text is 10 pt, the header the same in bold, and the title 18 pt bold, all in the
    // default family.
    m_bodyFont.setPointSizeF(10);
    m_headerFont = m_bodyFont;
    m_headerFont.setBold(true);
    m_titleFont.setPointSizeF(18);
    m_titleFont.setBold(true);
}

// Each column's natural width is the wider of its bold header and its longest body text, rounded
// up, plus one point and padding on both sides. Cells beyond the header count are ignored, and
// since every width is at least 1, total is never zero when there are columns.
QList<qreal> PrintedReport::columnWidths(QPainter &painter, qreal available, qreal padding) const
{
    const int count = int(m_headers.size());
    QList<qreal> natural(count, 0);
    const QFontMetricsF header = Metrics(m_headerFont, painter);
    const QFontMetricsF body = Metrics(m_bodyFont, painter);
    for (int column = 0; column < count; ++column)
        natural[column] = header.horizontalAdvance(m_headers[column]);
    for (const QStringList &cells : m_cells) {
        for (int column = 0; column < count && column < cells.size(); ++column)
            natural[column] = std::max(natural[column], body.horizontalAdvance(cells[column]));
    }
    qreal total = 0;
    for (qreal &width : natural) {
        // A point to spare: a text exactly as wide as its cell may still wrap at the printer's
        // resolution.
        width = std::ceil(width) + 1 + 2 * padding;
        total += width;
    }
    // E.g. natural widths 20 and 30 with 100 available are scaled by 2 to 40 and 60.
    if (total <= available) {
        // Room to spare goes to every column in proportion, so the table spans the page.
        for (qreal &width : natural)
            width *= available / total;
        return natural;
    }
    // Narrowest first, each column keeps its width while that is at most its equal share of
    // what is left, or a quarter of the page with a tenth left for each column after it; the
    // widest share the rest and wrap. So a list of winners wraps, and a date beside it does not.
    QList<int> order(count);
    // E.g. with 100 available and natural widths 10, 20 and 200: the 10 keeps its width against a
    // share of 33.3, the 20 keeps its width against 45, and the 200 gets the 70 left and wraps.
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return natural[a] < natural[b]; });
    qreal left = available;
    for (int placed = 0; placed < count; ++placed) {
        const int after = count - placed - 1;
        const qreal share = left / (count - placed);
        const qreal roomy = std::min(available / 4, left - after * available / 10);
        qreal &width = natural[order[placed]];
        width = std::min(width, std::max(share, roomy));
        left -= width;
    }
    return natural;
}

// A row is one body line tall unless some cell's text is wider than its cell less padding. Only
// those cells are measured wrapped, in a box of the cell's width and a practically unlimited
// height, and the tallest wins; padding is then added above and below.
qreal PrintedReport::rowHeight(QPainter &painter, const QStringList &cells, const QList<qreal> &widths,
                               qreal padding, const QFont &font) const
{
    const QFontMetricsF metrics = Metrics(font, painter);
    qreal height = metrics.height();
    for (int column = 0; column < widths.size() && column < cells.size(); ++column) {
        const qreal room = widths[column] - 2 * padding;
        if (metrics.horizontalAdvance(cells[column]) <= room)
            continue;
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, room, 1e6), WrapFlags, cells[column]);
        height = std::max(height, needed.height());
    }
    return height + 2 * padding;
}

// Everything is in device units, with padding a quarter of a body line. The title block is the
// title line at 1.4 plus two body lines, and the footer reserve is two body lines, or 3.4 when
// there is a footer text.
PrintedReport::Layout PrintedReport::measure(QPainter &painter) const
{
    Layout layout;
    const QPaintDevice *device = painter.device();
    layout.width = device->width();
    layout.height = device->height();
    const QFontMetricsF body = Metrics(m_bodyFont, painter);
    layout.padding = body.height() * 0.25;
    layout.titleBlock = Metrics(m_titleFont, painter).height() * 1.4 + body.height() * 2;
    layout.footer = body.height() * (m_footer.isEmpty() ? 2 : 3.4);
    layout.columnWidths = columnWidths(painter, layout.width, layout.padding);
    layout.headerHeight = rowHeight(painter, m_headers, layout.columnWidths, layout.padding, m_headerFont);

    const qreal bottom = layout.height - layout.footer;
    // A row taller than a whole page is cut at the page's foot rather than pushed on forever.
    const qreal tallest = bottom - layout.titleBlock - layout.headerHeight;
    layout.rowHeights.reserve(m_cells.size());
    layout.pageStarts.append(0);
    // Refilled on every measure. A row's page is the count of page starts so far, so a row on the
    // first page gets 1.
    m_rowPages.clear();
    m_rowPages.reserve(m_cells.size());
    qreal y = layout.titleBlock + layout.headerHeight;
    for (int row = 0; row < m_cells.size(); ++row) {
        const qreal height =
            std::min(rowHeight(painter, m_cells[row], layout.columnWidths, layout.padding, m_bodyFont), tallest);
        // The first row of a page stays on it even when it overflows, which the clamp to tallest
        // keeps within the page, so no page is left empty.
        const bool pageHasRows = row > layout.pageStarts.last();
        if (y + height > bottom && pageHasRows) {
            layout.pageStarts.append(row);
            // Later pages have no title block, so rows start right under the repeated header. E.g.
            // with bottom at 1000, the header ending at 200 and rows 300 tall, rows 0 and 1 fill
            // to 800, and row 2 would reach 1100 so it opens page 2.
            y = layout.headerHeight;
        }
        layout.rowHeights.append(height);
        m_rowPages.append(int(layout.pageStarts.size()));
        y += height;
    }
    return layout;
}

// Cells are painted left to right from the page's left edge. A row with fewer cells than columns
// gets empty cells so the grid stays whole, and header cells are shaded grey under their border.
void PrintedReport::paintRow(QPainter &painter, const Layout &layout, const QStringList &cells, qreal top,
                             qreal height, const QFont &font, bool header) const
{
    painter.setFont(font);
    qreal left = 0;
    for (int column = 0; column < layout.columnWidths.size(); ++column) {
        const qreal width = layout.columnWidths[column];
        const QRectF cell(left, top, width, height);
        if (header)
            painter.fillRect(cell, QColor(225, 225, 225));
        painter.drawRect(cell);
        const QRectF text = cell.adjusted(layout.padding, layout.padding, -layout.padding, -layout.padding);
        painter.drawText(text, WrapFlags, column < cells.size() ? cells[column] : QString());
        left += width;
    }
}

// The title block is painted only on the first page; y then follows the same offsets measure
// assumed, so rows land where they were counted.
void PrintedReport::paintPage(QPainter &painter, const Layout &layout, int page) const
{
    const QFontMetricsF body = Metrics(m_bodyFont, painter);
    qreal y = 0;
    if (page == 0) {
        painter.setFont(m_titleFont);
        const qreal titleHeight = Metrics(m_titleFont, painter).height() * 1.4;
        painter.drawText(QRectF(0, 0, layout.width, titleHeight), Qt::AlignHCenter | Qt::AlignVCenter, m_title);
        painter.setFont(m_bodyFont);
        const QString printed = QStringLiteral("Printed %1").arg(QLocale().toString(m_printedAt, QLocale::ShortFormat));
        painter.drawText(QRectF(0, titleHeight, layout.width, body.height()), Qt::AlignLeft | Qt::AlignVCenter, printed);
        y = layout.titleBlock;
    }
    // A zero-width pen is cosmetic, so grid lines are one device pixel wide at any resolution.
    painter.setPen(QPen(Qt::black, 0));
    paintRow(painter, layout, m_headers, y, layout.headerHeight, m_headerFont, true);
    y += layout.headerHeight;

    const int first = layout.pageStarts[page];
    const int end = page + 1 < layout.pageStarts.size() ? layout.pageStarts[page + 1] : int(m_cells.size());
    const qreal bottom = layout.height - layout.footer;
    painter.save();
    // Clipping at the top of the footer area keeps a row cut to tallest, or any overflow, out of
    // the footer and page number.
    painter.setClipRect(QRectF(0, 0, layout.width, bottom));
    for (int row = first; row < end; ++row) {
        paintRow(painter, layout, m_cells[row], y, layout.rowHeights[row], m_bodyFont, false);
        y += layout.rowHeights[row];
    }
    painter.restore();

    painter.setFont(m_bodyFont);
    if (!m_footer.isEmpty()) {
        // A footer such as a hash is copied off the sheet or the PDF letter by letter: no
        // ligature may join two of its letters into one.
        QFont footerFont = m_bodyFont;
        footerFont.setStyleStrategy(QFont::PreferNoShaping);
        painter.setFont(footerFont);
        // The footer text sits 2.4 body lines above the page foot and the page number 1.2 lines
        // above it, both inside the 3.4 lines measure reserved.
        painter.drawText(QRectF(0, layout.height - body.height() * 2.4, layout.width, body.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, m_footer);
        painter.setFont(m_bodyFont);
    }
    // The total is the number of page starts, known on every page because the whole report was
    // measured before painting.
    const QString number = QStringLiteral("Page %1 of %2").arg(page + 1).arg(layout.pageStarts.size());
    painter.drawText(QRectF(0, layout.height - body.height() * 1.2, layout.width, body.height()),
                     Qt::AlignRight | Qt::AlignVCenter, number);
}

// Measures once for the given device, so pages and the page count fit that device. Every page
// after the first needs newPage first, and a failed begin or newPage returns at once with the
// reason.
bool PrintedReport::render(QPagedPaintDevice *device, QString &error) const
{
    QPainter painter;
    if (!painter.begin(device)) {
        error = QStringLiteral("the report cannot be painted on the chosen printer or file");
        return false;
    }
    const Layout layout = measure(painter);
    for (int page = 0; page < layout.pageStarts.size(); ++page) {
        if (page > 0 && !device->newPage()) {
            error = QStringLiteral("the printer refused a new page");
            return false;
        }
        paintPage(painter, layout, page);
    }
    if (!painter.end()) {
        error = QStringLiteral("the report could not be finished");
        return false;
    }
    return true;
}

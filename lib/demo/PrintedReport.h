#pragma once

#include "ReportData.h"

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>

class QPagedPaintDevice;
class QPainter;

// The printed form of a report: the title and the print date on the first page, then a table
// whose header row repeats on every page, and "Page n of m" at the foot of each page. Rows are
// measured and split into pages before anything is painted, so every page knows the count.
// A footer, when given, stands on every page above the page number.
class PrintedReport
{
public:
    PrintedReport(ReportData data, QString title, QDateTime printedAt, QString footer = QString());

    // Paints every page on the device; false with the reason when it cannot be painted on.
    bool render(QPagedPaintDevice *device, QString &error) const;

    // The page on which each row lands, from 1, as the last render laid them out.
    const QList<int> &rowPages() const { return m_rowPages; }

private:
    struct Layout {
        qreal width = 0;
        qreal height = 0;
        qreal padding = 0;
        qreal titleBlock = 0;
        qreal footer = 0;
        qreal headerHeight = 0;
        QList<qreal> columnWidths;
        QList<qreal> rowHeights;
        QList<int> pageStarts;  // the first row of each page
    };

    Layout measure(QPainter &painter) const;
    QList<qreal> columnWidths(QPainter &painter, qreal available, qreal padding) const;
    qreal rowHeight(QPainter &painter, const QStringList &cells, const QList<qreal> &widths, qreal padding,
                    const QFont &font) const;
    void paintPage(QPainter &painter, const Layout &layout, int page) const;
    void paintRow(QPainter &painter, const Layout &layout, const QStringList &cells, qreal top, qreal height,
                  const QFont &font, bool header) const;

    QStringList m_headers;
    QList<QStringList> m_cells;
    QString m_title;
    QDateTime m_printedAt;
    QString m_footer;
    QFont m_bodyFont;
    QFont m_headerFont;
    QFont m_titleFont;
    mutable QList<int> m_rowPages;
};

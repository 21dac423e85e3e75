#include "platform/NameColumns.h"

#include <QHash>

namespace {

int rowsFor(int count, int columns)
{
    return (count + columns - 1) / columns;
}

QSize blockSize(const LineMeasure &m, int count, int columns)
{
    const int cellWidth = m.widest + 2 * m.padding;
    return QSize(columns * cellWidth + (columns - 1) * 2 * m.padding,
                 rowsFor(count, columns) * m.lineHeight + 2 * m.padding);
}

}

NameColumns LayOutNameColumns(const QRect &area, int count, int largest,
                              const std::function<LineMeasure(int size)> &measure)
{
    NameColumns laid;
    if (count <= 0)
        return laid;
    // Measuring is the costly part, and every column count asks for the same few sizes.
    QHash<int, LineMeasure> measured;
    const auto measureAt = [&](int size) {
        auto found = measured.constFind(size);
        if (found == measured.constEnd())
            found = measured.insert(size, measure(size));
        return *found;
    };
    const auto fits = [&](int size, int columns) {
        const QSize block = blockSize(measureAt(size), count, columns);
        return block.width() <= area.width() && block.height() <= area.height();
    };

    int bestSize = 0;
    int bestColumns = 1;
    // Fewer columns first: of two counts that allow the same size, the fewer columns are kept.
    for (int columns = 1; columns <= count; ++columns) {
        // Only column counts that save a row make lines larger; the others just narrow them.
        if (columns > 1 && rowsFor(count, columns) == rowsFor(count, columns - 1))
            continue;
        if (bestSize >= largest)
            break;
        if (!fits(bestSize + 1, columns))
            continue;
        // The largest size that fits, found by halving: sizes below a fitting one fit too.
        int low = bestSize + 1;
        int high = largest;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (fits(middle, columns))
                low = middle;
            else
                high = middle - 1;
        }
        bestSize = low;
        bestColumns = columns;
    }
    laid.size = qMax(1, bestSize);
    laid.columns = bestColumns;

    const LineMeasure m = measureAt(laid.size);
    const QSize block = blockSize(m, count, bestColumns);
    const int cellWidth = m.widest + 2 * m.padding;
    const int rows = rowsFor(count, bestColumns);
    // The first columns take the extra line each, so no column is two lines short of another.
    const int fullColumns = count - bestColumns * (rows - 1);
    const int left = area.left() + (area.width() - block.width()) / 2;
    const int top = area.top() + (area.height() - block.height()) / 2 + m.padding;
    for (int column = 0; column < bestColumns; ++column) {
        const int lines = column < fullColumns ? rows : rows - 1;
        const int x = left + column * (cellWidth + 2 * m.padding);
        for (int row = 0; row < lines; ++row)
            laid.cells.append(QRect(x, top + row * m.lineHeight, cellWidth, m.lineHeight));
    }
    return laid;
}

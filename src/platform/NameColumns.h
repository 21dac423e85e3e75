#pragma once

#include <QList>
#include <QRect>

#include <functional>

// How the lines measure at one font size: the widest line, the height of a line, and the room
// a band keeps around the text.
struct LineMeasure
{
    int widest = 0;
    int lineHeight = 0;
    int padding = 0;
};

// Lines laid out in balanced columns: one font size for all, and a cell per line in reading
// order, down the first column, then down the next. A cell is as wide as the widest line with
// the band's room on both sides, and as high as a line.
struct NameColumns
{
    int size = 0;
    int columns = 0;
    QList<QRect> cells;
};

// Lays count lines out inside area in the number of columns that lets them be largest: the
// largest size from 1 to largest at which every column's lines fit the area's height and the
// columns, side by side with a gap the width of the band's room twice, fit its width. The
// columns hold as many lines as each other, or one fewer, and stand centred in the area,
// vertically too. measure must grow with the size. When not even size 1 fits, the lines are
// laid out at size 1 regardless.
NameColumns LayOutNameColumns(const QRect &area, int count, int largest,
                              const std::function<LineMeasure(int size)> &measure);

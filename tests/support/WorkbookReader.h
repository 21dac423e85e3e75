#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>

// QMap needs an order on cells: by row, then by column.
bool operator<(const QPoint &a, const QPoint &b);

// Reads back what a test needs of an Office Open XML workbook by unpacking its parts: the
// sheet names, the first sheet's cells, and where its pictures sit.
struct WorkbookContent {
    bool valid = false;
    QStringList sheetNames;
    QMap<QPoint, QString> cells;      // (column, row) from 0 to the cell's text
    QMap<QPoint, bool> boldCells;     // cells whose style is bold
    QList<QPoint> pictureCells;       // top-left cell of each picture, (column, row)
    QList<QByteArray> media;          // the picture files, in the order of their names
    QStringList parts;

    QString cell(int column, int row) const { return cells.value(QPoint(column, row)); }
    // The texts of one row from the first column on, up to its last filled cell.
    QStringList row(int row) const;
};

WorkbookContent ReadWorkbook(const QString &path);

#pragma once

#include "common/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Which columns of a table make one entry (counted from 0, joined in this order with a space),
// and whether the table's first row names its columns instead of holding an entry.
struct EntryColumns {
    QList<int> columns{0};
    bool header = false;
};

// The first rows of a table file, enough to choose its columns by, and how many columns the
// widest of them has.
struct TablePreview {
    QList<QStringList> rows;
    int columns = 0;
};

Outcome<TablePreview> PreviewTableFile(const QString &path, int rowCount);

// The entries of a table file: per row the chosen cells that hold something, joined with a
// space. A row whose chosen cells hold nothing but blanks is no entry and is counted.
struct TableEntries {
    QStringList entries;
    int blank = 0;
};

// The entry of one row: its chosen cells that hold more than blanks, joined with a space, a
// line break inside a cell made a space; empty when there are none.
QString EntryOfRow(const QStringList &cells, const QList<int> &columns);

// Reads the entries; goOn is asked between rows and stops the reading when it says no. Fails
// with why in the operator's words. Safe on any thread.
Outcome<TableEntries> ReadTableEntries(const QString &path, const EntryColumns &columns,
                                       const std::function<bool()> &goOn);

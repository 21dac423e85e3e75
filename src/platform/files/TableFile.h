#pragma once

#include "common/Outcome.h"
#include "platform/files/CsvReader.h"

#include <QString>

// A list of names kept as a table: comma-separated text (.csv), an Excel workbook (.xlsx) or an
// OpenDocument spreadsheet (.ods), told apart by the file's extension, letter case ignored.
bool IsTableFile(const QString &path);

// Hands each row of the table (of a workbook, its first sheet) to the sink with the line or row
// number it starts on; the sink may stop the reading. Fails with why in the operator's words.
// Safe on any thread.
Outcome<> ReadTableFile(const QString &path, const TableRowSink &sink);

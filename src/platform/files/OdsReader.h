#pragma once

#include "common/Outcome.h"
#include "platform/files/CsvReader.h"

class WorkbookArchive;

// Hands each row of the first sheet of an OpenDocument spreadsheet (.ods) to the sink with the
// row's number: each cell's text as the sheet shows it (numbers as formatted, formulas by the
// value last calculated). Rows without a value are left out; a merged range has its value in
// its first cell only. Fails with why in the operator's words.
Outcome<> ReadOdsRows(WorkbookArchive &archive, const TableRowSink &sink);

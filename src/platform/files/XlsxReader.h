#pragma once

#include "common/Outcome.h"
#include "platform/files/CsvReader.h"

class WorkbookArchive;

// Hands each row of the first sheet of an Excel workbook (.xlsx) to the sink with the row's
// number: shared and inline strings as they are, numbers as a person sees them (1001, not
// 1001.0), formulas by the value last calculated. Rows without a value are left out; a merged
// range has its value in its first cell only. Fails with why in the operator's words.
Outcome<> ReadXlsxRows(WorkbookArchive &archive, const TableRowSink &sink);

// A number as the sheet stores it, written the way a person sees it: whole numbers without a
// decimal point, others with the digits that matter.
QString ShownNumber(const QString &stored);

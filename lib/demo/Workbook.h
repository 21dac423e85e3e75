#pragma once

#include "ReportData.h"

#include <QString>

// How ExcelReport lays the rows out on its sheet; see ExcelReport in demo.h.
struct WorkbookOptions {
    QString sheetName;
    int firstRow = 0;
    int firstColumn = 0;
    bool header = true;
    bool pictures = false;
    int thumbnailSize = 96;
    bool autoFilter = false;
};

// Writes the rows as a workbook at path, which must not be read by anyone meanwhile; false
// with the reason when the workbook cannot be written.
bool WriteWorkbook(const ReportData &data, const WorkbookOptions &options, const QString &path, QString &error);

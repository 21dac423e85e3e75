#pragma once

// The reporting library "demo": prints the rows of a statement and writes them to a workbook.
// Every text is UTF-8. A function that returns int gives 0 on success and -1 on failure;
// DemoLastError then tells why. The library never shows a message box.

#include <stdint.h>

#if defined(DEMO_LIBRARY)
#define DEMO_EXPORT __attribute__((visibility("default")))
#else
#define DEMO_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

// connection: the database to read, as a file path or an SQLite URI ("file:...?..."). The
// library opens a read-only connection of its own and closes it before returning.

// Shows the rows of the statement under the title in a print preview, from which they print
// to any printer or to PDF: the title and the print date on the first page, a table with the
// column names as headers repeated on every page, page numbers. Returns when the preview
// closes. Needs a running QApplication and its thread.
DEMO_EXPORT int AnyReport(const char *connection, const char *statement, const char *title);

// The same report written straight to a PDF file, without a preview. Needs a running
// QGuiApplication.
DEMO_EXPORT int AnyReportToPdf(const char *connection, const char *statement, const char *title,
                               const char *pdfPath);

// The report of AnyReport with one more line at the foot of every page, above the page number:
// what each sheet of a print must carry on its own, such as the hash that seals a journal.
DEMO_EXPORT int FooterReport(const char *connection, const char *statement, const char *title, const char *footer);

// The same report written straight to a PDF file, without a preview. Needs a running
// QGuiApplication.
DEMO_EXPORT int FooterReportToPdf(const char *connection, const char *statement, const char *title,
                                  const char *footer, const char *pdfPath);

// Writes the rows of the statement to an Office Open XML workbook at targetPath: one sheet
// named sheetName, a bold header row with the column names, one row per result row.
// The file appears complete or not at all; an existing file is replaced.
//
// templatePath: a workbook that must exist and be a workbook file (Office Open XML or the
//   older binary format); it stands for an intact installation and lends no content.
// templateSheet: the template's sheet; accepted for callers and not read.
// firstRow: empty rows left above the header.
// firstColumn: empty columns left before the first.
// noHeader: non-zero writes no header row.
// pictures: non-zero takes the statement's last column as the path of a picture file and
//   embeds that picture, upright and scaled down to a thumbnail, in the column after the
//   last, beside its row; a row whose file is missing or unreadable leaves that cell empty.
// thumbnailSize: the longer side of a thumbnail in pixels; 0 or less gives 96.
// autoFilter: non-zero puts filter buttons on the header row.
DEMO_EXPORT int ExcelReport(const char *connection, const char *statement, const char *templatePath,
                            const char *templateSheet, const char *targetPath, const char *sheetName,
                            int32_t firstRow, int32_t firstColumn, int32_t noHeader, int32_t pictures,
                            int32_t thumbnailSize, int32_t autoFilter);

// Why the last failing call of this thread failed, in English; empty after a success.
DEMO_EXPORT const char *DemoLastError(void);

#ifdef __cplusplus
}
#endif

/*
 * Exposes the library's C entry points: one pair prints the rows of a statement as a paged table
 * in a print preview dialog, one pair writes that table straight to a PDF, and one entry point
 * writes the rows into a workbook file. Each entry point returns 0 or -1 and leaves the reason in
 * a per-thread string that DemoLastError hands back, cleared on success. Every path first reads
 * the rows through ReadReportData. Printing then builds a PrintedReport and renders it on a
 * QPrinter or QPdfWriter that share one A4 layout. The workbook path writes to a scratch file
 * beside the target and renames it over the target only once WriteWorkbook succeeds.
 */
#include "demo.h"

#include "PrintedReport.h"
#include "ReportData.h"
#include "Workbook.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Each thread keeps its own message, so a failure on one thread is not overwritten by a call on
// another.
thread_local std::string lastError;

// Clears the message, so DemoLastError gives an empty string after a call that worked.
int Succeeded()
{
    lastError.clear();
    return 0;
}

int Failed(const QString &reason)
{
    lastError = reason.toStdString();
    return -1;
}

// A null pointer becomes a null QString, so an omitted footer reads as empty and the report
// reserves only the page-number lines.
QString Text(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// A4 portrait with 15 mm margins, shared by the preview printer and the PDF writer so both split
// pages alike.
const QPageLayout ReportPage(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                             QPageLayout::Millimeter);

bool IsWorkbookFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first eight bytes are compared against the two fixed signatures; a file that is
    // shorter or cannot be opened counts as no workbook.
    const QByteArray start = file.read(8);
    static const QByteArray zip("PK\x03\x04", 4);
    static const QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    return start.startsWith(zip) || start == compound;
}

// Moves the finished workbook over the target in one step, so a reader never sees half of it.
bool Replace(const QString &finished, const QString &target, QString &error)
{
    // The renamed file takes the target's existing rights, or owner read-write with read for group
    // and others when there is no target, rather than the rights the scratch file was created
    // with.
    const QFile::Permissions permissions = QFileInfo::exists(target)
        ? QFile::permissions(target)
        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(finished, permissions);
    // On failure the system's reason from errno becomes the error text.
    if (std::rename(QFile::encodeName(finished).constData(), QFile::encodeName(target).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

int Preview(const char *connection, const char *statement, const char *title, const char *footer)
{
    // The dialog is a widget, so a QGuiApplication or a bare QCoreApplication is not enough; the
    // check fails before any database work.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return Failed(QStringLiteral("a print preview needs a running application with windows"));
    ReportData data;
    QString error;
    if (!ReadReportData(Text(connection), Text(statement), data, error))
        return Failed(error);
    // The print time is taken once here, so every page and every repaint of the preview shows the
    // same time.
    const PrintedReport report(std::move(data), Text(title), QDateTime::currentDateTime(), Text(footer));

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPage);
    printer.setDocName(Text(title));
    QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
    preview.setWindowTitle(Text(title));
    preview.setAccessibleName(Text(title));
    // Large enough to read a page without zooming first.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        preview.resize(screen->availableGeometry().size() * 0.8);
    QString paintError;
    // The dialog asks for a paint again whenever it rebuilds its preview, and each time render
    // measures anew for the printer it is handed; a failure in any of these paints stays in
    // paintError and is reported after the dialog closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter *target) {
        report.render(target, paintError);
    });
    // exec blocks until the user closes the dialog; closing it without printing still counts as
    // success.
    preview.exec();
    if (!paintError.isEmpty())
        return Failed(paintError);
    return Succeeded();
}

int Pdf(const char *connection, const char *statement, const char *title, const char *footer, const char *pdfPath)
{
    // Fonts are measured through the application's font database.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return Failed(QStringLiteral("a printed report needs a running application"));
    ReportData data;
    QString error;
    if (!ReadReportData(Text(connection), Text(statement), data, error))
        return Failed(error);
    const PrintedReport report(std::move(data), Text(title), QDateTime::currentDateTime(), Text(footer));

    const QString path = Text(pdfPath);
    // QSaveFile writes aside and replaces pdfPath only on commit, so any early return below leaves
    // an existing PDF untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failed(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    {
        // The writer is scoped to end before commit, so nothing writes to the file after it is
        // committed.
        QPdfWriter writer(&file);
        writer.setPageLayout(ReportPage);
        writer.setTitle(Text(title));
        writer.setCreator(QStringLiteral("Quellmark"));
        if (!report.render(&writer, error))
            return Failed(error);
    }
    if (!file.commit())
        return Failed(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return Succeeded();
}

}

int AnyReport(const char *connection, const char *statement, const char *title)
{
    return Preview(connection, statement, title, nullptr);
}

int AnyReportToPdf(const char *connection, const char *statement, const char *title, const char *pdfPath)
{
    return Pdf(connection, statement, title, nullptr, pdfPath);
}

int FooterReport(const char *connection, const char *statement, const char *title, const char *footer)
{
    return Preview(connection, statement, title, footer);
}

int FooterReportToPdf(const char *connection, const char *statement, const char *title, const char *footer,
                      const char *pdfPath)
{
    return Pdf(connection, statement, title, footer, pdfPath);
}

// Rejects a missing template or one without a workbook signature, an unnamed target, and a
// negative first row or column, all before any rows are read.
int ExcelReport(const char *connection, const char *statement, const char *templatePath, const char *templateSheet,
                const char *targetPath, const char *sheetName, int32_t firstRow, int32_t firstColumn,
                int32_t noHeader, int32_t pictures, int32_t thumbnailSize, int32_t autoFilter)
{
    Q_UNUSED(templateSheet);
    const QString templateFile = Text(templatePath);
    if (!QFileInfo(templateFile).isFile())
        return Failed(QStringLiteral("the template %1 does not exist").arg(templateFile));
    if (!IsWorkbookFile(templateFile))
        return Failed(QStringLiteral("the template %1 is not a workbook").arg(templateFile));
    const QString target = Text(targetPath);
    if (target.isEmpty())
        return Failed(QStringLiteral("no file to write was named"));
    if (firstRow < 0 || firstColumn < 0)
        return Failed(QStringLiteral("the first row and column cannot be negative"));

    ReportData data;
    QString error;
    if (!ReadReportData(Text(connection), Text(statement), data, error))
        return Failed(error);

    WorkbookOptions options;
    options.sheetName = Text(sheetName);
    options.firstRow = firstRow;
    options.firstColumn = firstColumn;
    // noHeader is inverted: 0 writes a header row and any other value leaves it out. Any non-zero
    // pictures or autoFilter turns that on, and a thumbnail size of 0 or less falls back to 96
    // pixels.
    options.header = noHeader == 0;
    options.pictures = pictures != 0;
    options.thumbnailSize = thumbnailSize > 0 ? thumbnailSize : 96;
    options.autoFilter = autoFilter != 0;

    const QFileInfo targetInfo(target);
    // The scratch file sits beside the target under a hidden dot-name; e.g. /out/report.xlsx gives
    // /out/.report.xlsx followed by six random characters. This keeps the final rename within one
    // directory and filesystem.
    QTemporaryFile scratch(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName()
                           + QStringLiteral(".XXXXXX"));
    if (!scratch.open())
        return Failed(QStringLiteral("cannot write in %1: %2").arg(targetInfo.absolutePath(), scratch.errorString()));
    // Closed but kept, because the workbook library opens the path itself. QTemporaryFile still
    // removes the scratch name when it goes out of scope, and after a successful rename that name
    // no longer exists.
    scratch.close();
    if (!WriteWorkbook(data, options, scratch.fileName(), error))
        return Failed(error);
    if (!Replace(scratch.fileName(), target, error))
        return Failed(error);
    return Succeeded();
}

// The pointer stays valid until the next entry point call on the same thread changes the message.
const char *DemoLastError(void)
{
    return lastError.c_str();
}

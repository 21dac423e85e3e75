/*
 * Runs pdftotext with -layout, writing to standard output, and splits the text at the form feeds
 * between pages. A timeout or non-zero exit gives no pages.
 */
#include "support/PdfPages.h"

#include <QProcess>

QStringList PdfPages(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    // Drops the blank piece left after the final form feed.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

#pragma once

#include <QString>
#include <QStringList>

// The text of each page of a PDF as pdftotext lays it out; nothing when it cannot be read.
QStringList PdfPages(const QString &path);

#pragma once

#include "common/Outcome.h"

#include <QString>
#include <QtGlobal>

#include <array>

class QWidget;

// The program's side of the reporting library "demo" in the program folder. The library is
// loaded at the moment of each call, so the program starts and runs without it; a library
// that cannot be loaded is an outcome like any other failure.
namespace ReportLibrary {

// The file the library is loaded from, without the platform's prefix and suffix.
QString LibraryPath();

// The connection string of the program's open database, read now, or why the database cannot
// be opened.
::Outcome<QString> ConnectionString();

::Outcome<> AnyReport(const QString &connection, const QString &statement, const QString &title);
// AnyReport with the footer on every page.
::Outcome<> FooterReport(const QString &connection, const QString &statement, const QString &title,
                         const QString &footer);
::Outcome<> ExcelReport(const QString &connection, const QString &statement, const QString &templatePath,
                    const QString &templateSheet, const QString &targetPath, const QString &sheetName,
                    const std::array<qint32, 6> &options);

}

#include "winners/ReportLibrary.h"

#include "common/Uglobal.h"
#include "data/TDataModule2.h"
#include "demo/demo.h"

#include <QLibrary>

namespace ReportLibrary {
namespace {

using AnyReportFunction = decltype(&::AnyReport);
using ExcelReportFunction = decltype(&::ExcelReport);
using LastErrorFunction = decltype(&::DemoLastError);

// Resolves one function of the library; nothing when the library or the function is missing.
template<typename Function>
Function Resolve(QLibrary &library, const char *name, QString &error)
{
    if (!library.load()) {
        error = QStringLiteral("The reporting library %1 could not be loaded: %2").arg(LibraryPath(), library.errorString());
        return nullptr;
    }
    auto function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        error = QStringLiteral("The reporting library %1 has no function %2.").arg(LibraryPath(), QLatin1String(name));
    return function;
}

Outcome Finished(QLibrary &library, int status)
{
    if (status == 0)
        return {};
    QString reason;
    auto lastError = Resolve<LastErrorFunction>(library, "DemoLastError", reason);
    if (lastError)
        reason = QString::fromUtf8(lastError());
    return {false, reason.isEmpty() ? QStringLiteral("The reporting library gave no reason.") : reason};
}

}

QString LibraryPath()
{
    return ExecutableFolder() + QStringLiteral("demo");
}

QString ConnectionString()
{
    TDataModule2 *module = TDataModule2::instance();
    return module ? module->connection().databaseName() : QString();
}

Outcome AnyReport(const QString &connection, const QString &statement, const QString &title)
{
    QLibrary library(LibraryPath());
    QString error;
    auto function = Resolve<AnyReportFunction>(library, "AnyReport", error);
    if (!function)
        return {false, error};
    return Finished(library, function(connection.toUtf8().constData(), statement.toUtf8().constData(),
                                      title.toUtf8().constData()));
}

Outcome ExcelReport(const QString &connection, const QString &statement, const QString &templatePath,
                    const QString &templateSheet, const QString &targetPath, const QString &sheetName,
                    const std::array<qint32, 6> &options)
{
    QLibrary library(LibraryPath());
    QString error;
    auto function = Resolve<ExcelReportFunction>(library, "ExcelReport", error);
    if (!function)
        return {false, error};
    return Finished(library, function(connection.toUtf8().constData(), statement.toUtf8().constData(),
                                      templatePath.toUtf8().constData(), templateSheet.toUtf8().constData(),
                                      targetPath.toUtf8().constData(), sheetName.toUtf8().constData(),
                                      options[0], options[1], options[2], options[3], options[4], options[5]));
}

}

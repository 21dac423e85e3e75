/*
 * Loads the reporting library "demo" from the program folder on each call, resolves the named
 * function with a pointer type taken from demo.h's declarations, and turns its integer status into
 * an Outcome. Resolve reports a library that cannot be loaded or lacks the function. Finished
 * treats status 0 as success and otherwise asks the library's DemoLastError for the reason. Each
 * call uses its own local QLibrary.
 */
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

// Resolves one function of the library, or says why the library or the function is missing.
template<typename Function>
::Outcome<Function> Resolve(QLibrary &library, const char *name)
{
    if (!library.load()) {
        return ::Outcome<Function>::failure(
            QStringLiteral("The reporting library %1 could not be loaded: %2").arg(LibraryPath(), library.errorString()));
    }
    // The pointer type comes from decltype of the declarations in demo.h, so the call matches
    // those declarations.
    auto function = reinterpret_cast<Function>(library.resolve(name));
    if (!function) {
        return ::Outcome<Function>::failure(
            QStringLiteral("The reporting library %1 has no function %2.").arg(LibraryPath(), QLatin1String(name)));
    }
    return function;
}

::Outcome<> Finished(QLibrary &library, int status)
{
    // Zero is success; any other status looks up a reason.
    if (status == 0)
        return {};
    const ::Outcome<LastErrorFunction> lastError = Resolve<LastErrorFunction>(library, "DemoLastError");
    // If DemoLastError cannot be resolved, the failure to resolve it becomes the reason; an empty
    // reason is replaced by a fixed text.
    const QString reason = lastError.ok() ? QString::fromUtf8(lastError.value()()) : lastError.why();
    return ::Outcome<>::failure(reason.isEmpty() ? QStringLiteral("The reporting library gave no reason.") : reason);
}

}

QString LibraryPath()
{
    // Given without prefix or suffix, QLibrary tries the platform's own, such as demo.dll on
    // Windows.
    return ExecutableFolder() + QStringLiteral("demo");
}

::Outcome<QString> ConnectionString()
{
    TDataModule2 *module = TDataModule2::instance();
    if (!module)
        return QString();
    const ::Outcome<QSqlDatabase> db = module->openConnection();
    if (!db.ok())
        return ::Outcome<QString>::failure(db.why());
    // The database name is what is handed to the library as the connection string.
    return db.value().databaseName();
}

::Outcome<> AnyReport(const QString &connection, const QString &statement, const QString &title)
{
    QLibrary library(LibraryPath());
    const ::Outcome<AnyReportFunction> function = Resolve<AnyReportFunction>(library, "AnyReport");
    if (!function.ok())
        return ::Outcome<>::failure(function.why());
    // Strings go to the library as UTF-8; the temporary byte arrays live until the call returns,
    // which the pointers need.
    return Finished(library, function.value()(connection.toUtf8().constData(), statement.toUtf8().constData(),
                                      title.toUtf8().constData()));
}

::Outcome<> ExcelReport(const QString &connection, const QString &statement, const QString &templatePath,
                    const QString &templateSheet, const QString &targetPath, const QString &sheetName,
                    const std::array<qint32, 6> &options)
{
    QLibrary library(LibraryPath());
    const ::Outcome<ExcelReportFunction> function = Resolve<ExcelReportFunction>(library, "ExcelReport");
    if (!function.ok())
        return ::Outcome<>::failure(function.why());
    // The six options are passed in order as separate integer arguments.
    return Finished(library, function.value()(connection.toUtf8().constData(), statement.toUtf8().constData(),
                                      templatePath.toUtf8().constData(), templateSheet.toUtf8().constData(),
                                      targetPath.toUtf8().constData(), sheetName.toUtf8().constData(),
                                      options[0], options[1], options[2], options[3], options[4], options[5]));
}

}

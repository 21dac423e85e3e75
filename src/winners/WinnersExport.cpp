/*
 * Exports winners to a workbook. The template md.xls is checked first, then the operator picks a
 * target and the reporting library fills the template with the statement's rows. A failed
 * connection and a failed report end in the same message box. Success is reported and the file is
 * opened.
 */
#include "winners/WinnersExport.h"

#include "common/ProgramFolders.h"
#include "common/Uglobal.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Shell.h"
#include "winners/ReportLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace WinnersExport {

QString SaveFolder()
{
    // The desktop comes first; an empty path or one that is not a folder is passed over.
    for (const QString &folder : {GetDesktopFolder(),
                                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

void ExportWinners(QWidget *window, const QString &statement, bool pictures)
{
    const QString templatePath = Folders().shipped + QStringLiteral("md.xls");
    // Checked before the save dialog, so the operator is never asked for a place that cannot be
    // used.
    if (!QFileInfo::exists(templatePath)) {
        MessageBoxes::ShowMessage(
            QStringLiteral("Export Template not found.xls,make sure that the integrity of the system"));
        return;
    }
    // The workbook is written in the Office Open XML format, so the name offered says so.
    const std::optional<QString> target =
        Dialogs::SaveFile(window, QStringLiteral("Save file"), SaveFolder(), {QStringLiteral("All files (*)")},
                          QStringLiteral("winners.xlsx"));
    // Cancelling the dialog counts as a failure to choose and is reported.
    if (!target) {
        MessageBoxes::ShowMessage(QStringLiteral("Can not select the save location"));
        return;
    }
    const Outcome<QString> connection = ReportLibrary::ConnectionString();
    // A connection failure becomes the outcome, so both failures reach the one message below. The
    // fourth option is 1 only when pictures are wanted.
    const Outcome<> outcome = connection.ok()
                                  ? ReportLibrary::ExcelReport(connection.value(), statement, templatePath,
                                                               QStringLiteral("Sheet1"), *target, QStringLiteral("Sheet1"),
                                                               {0, 0, 0, pictures ? 1 : 0, 0, 0})
                                  : Outcome<>::failure(connection.why());
    if (!outcome.ok()) {
        MessageBoxes::ShowMessage(
            QStringLiteral("The winners could not be exported to %1.\n%2").arg(*target, outcome.why()));
        return;
    }
    MessageBoxes::SkinMessage(MessageBoxes::Kind::Information,
                              QStringLiteral("The winners were exported to %1")
                                  .arg(QDir::toNativeSeparators(QFileInfo(*target).absoluteFilePath())));
    // Reached only after a successful export.
    Shell::OpenDocument(*target);
}

}

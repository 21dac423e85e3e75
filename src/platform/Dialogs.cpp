/*
 * Routes each public dialog call through show, which passes a Request to the handler set with
 * setHandler or, when none is set, to a real Qt file dialog or to the program's own font or column
 * dialog. Each public function fills only the Request fields its kind uses and reads back only the
 * one Reply field that kind answers with. A cancelled dialog yields std::nullopt all the way out.
 * customHandler is file-wide state shared by every call, so a test installs it before the code it
 * drives and clears it afterwards.
 */
#include "platform/Dialogs.h"

#include "platform/ColumnChoiceDialog.h"
#include "platform/FontDialog.h"

#include <QFileDialog>

namespace Dialogs {
namespace {

// Empty until setHandler is given one; while empty, show opens the real dialogs.
Handler customHandler;

QString joinedFilters(const QStringList &filters)
{
    // Qt's file dialogs take all filters in one string, e.g. {"Text (*.txt)", "All (*)"} becomes
    // "Text (*.txt);;All (*)".
    return filters.join(QStringLiteral(";;"));
}

// The file and folder kinds share the empty-path check at the end; the font and column kinds
// return from their own case, because their dialogs report acceptance through exec instead.
std::optional<Reply> showRealDialog(QWidget *parent, const Request &request)
{
    QString path;
    switch (request.kind) {
    case Kind::OpenFile:
        path = QFileDialog::getOpenFileName(parent, request.title, request.folder,
                                            joinedFilters(request.filters));
        break;
    case Kind::SaveFile: {
        // The dialog would append the filter's extension to a bare name; the name goes on as typed.
        const QString start = request.folder.isEmpty() ? request.fileName
                                                       : request.folder + QLatin1Char('/') + request.fileName;
        // With folder "C:/data" and name "list.csv" the dialog starts at "C:/data/list.csv"; this
        // dialog itself asks no question about overwriting an existing file.
        path = QFileDialog::getSaveFileName(parent, request.title, start, joinedFilters(request.filters),
                                            nullptr, QFileDialog::DontConfirmOverwrite);
        break;
    }
    case Kind::SelectFolder:
        path = QFileDialog::getExistingDirectory(parent, request.title, request.folder);
        break;
    case Kind::ChooseFont: {
        FontDialog dialog(parent, request.title, request.font);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return Reply{{}, dialog.choice(), {}};
    }
    case Kind::ChooseColumns: {
        ColumnChoiceDialog dialog(parent, request.title, request.rows);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return Reply{{}, {}, dialog.choice()};
    }
    }
    // The static QFileDialog functions report cancellation as an empty path.
    if (path.isEmpty())
        return std::nullopt;
    return Reply{path, {}, {}};
}

std::optional<Reply> show(QWidget *parent, const Request &request)
{
    // Checked on every call, so setting or clearing a handler between calls takes effect at once.
    return customHandler ? customHandler(request) : showRealDialog(parent, request);
}

}

void setHandler(Handler handler)
{
    customHandler = std::move(handler);
}

std::optional<QString> OpenFile(QWidget *parent, const QString &title, const QString &folder,
                                const QStringList &filters)
{
    // Fields in order: kind, title, folder, filters, fileName, font, rows; those this kind does
    // not use stay empty.
    const std::optional<Reply> reply = show(parent, {Kind::OpenFile, title, folder, filters, {}, {}, {}});
    // A handler's Reply with an empty path comes back as an empty string, not as nothing; only the
    // real-dialog route turns an empty path into nullopt.
    return reply ? std::optional<QString>(reply->path) : std::nullopt;
}

std::optional<QString> SaveFile(QWidget *parent, const QString &title, const QString &folder,
                                const QStringList &filters, const QString &fileName)
{
    const std::optional<Reply> reply = show(parent, {Kind::SaveFile, title, folder, filters, fileName, {}, {}});
    return reply ? std::optional<QString>(reply->path) : std::nullopt;
}

std::optional<QString> SelectFolder(QWidget *parent, const QString &title, const QString &folder)
{
    const std::optional<Reply> reply = show(parent, {Kind::SelectFolder, title, folder, {}, {}, {}, {}});
    return reply ? std::optional<QString>(reply->path) : std::nullopt;
}

std::optional<FontChoice> ChooseFont(QWidget *parent, const QString &title, const FontChoice &initial)
{
    const std::optional<Reply> reply = show(parent, {Kind::ChooseFont, title, {}, {}, {}, initial, {}});
    return reply ? std::optional<FontChoice>(reply->font) : std::nullopt;
}

std::optional<EntryColumns> ChooseColumns(QWidget *parent, const QString &title, const QList<QStringList> &rows)
{
    const std::optional<Reply> reply = show(parent, {Kind::ChooseColumns, title, {}, {}, {}, {}, rows});
    return reply ? std::optional<EntryColumns>(reply->columns) : std::nullopt;
}

}

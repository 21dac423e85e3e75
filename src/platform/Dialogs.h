#pragma once

#include "platform/files/TableEntries.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

class QWidget;

// Every file, folder and font dialog the program shows goes through here, so a test can read
// what was asked and give the answer without a modal dialog ever waiting for a person.
namespace Dialogs {

enum class Kind { OpenFile, SaveFile, SelectFolder, ChooseFont, ChooseColumns };

// A font as the font dialog picks it: face, size and style in the font, and the colour with
// red in the lowest byte.
struct FontChoice {
    QFont font;
    qint32 color = 0;
};

struct Request {
    Kind kind;
    QString title;
    QString folder;       // starting folder; empty leaves the dialog's own default
    QStringList filters;  // Qt filter entries, the first one selected: "Label (*.a *.b)"
    QString fileName;     // the name a save dialog suggests
    FontChoice font;      // the font dialog's initial font
    QList<QStringList> rows; // the first rows of the table whose columns are chosen
};

// What the person answered: nothing when the dialog was cancelled.
struct Reply {
    QString path;
    FontChoice font;
    EntryColumns columns;
};

using Handler = std::function<std::optional<Reply>(const Request &)>;

// Replaces what shows the dialogs; an empty handler restores the real dialogs.
void setHandler(Handler handler);

// An existing file, or nothing when cancelled.
std::optional<QString> OpenFile(QWidget *parent, const QString &title, const QString &folder,
                                const QStringList &filters);
// The file to write, or nothing when cancelled. A typed name without an extension is returned
// as typed.
std::optional<QString> SaveFile(QWidget *parent, const QString &title, const QString &folder,
                                const QStringList &filters, const QString &fileName);
// An existing folder, or nothing when cancelled.
std::optional<QString> SelectFolder(QWidget *parent, const QString &title, const QString &folder);
// Face, size, style and colour, or nothing when cancelled.
std::optional<FontChoice> ChooseFont(QWidget *parent, const QString &title, const FontChoice &initial);
// The columns of a table that make an entry, chosen from its first rows, and whether the first
// row names the columns; nothing when cancelled.
std::optional<EntryColumns> ChooseColumns(QWidget *parent, const QString &title, const QList<QStringList> &rows);

}

/*
 * Lists the files of one folder whose names match patterns, and builds the names, paths and texts
 * that the photo import shows. Both listing functions go through listMatching, which clears the
 * list and puts the folder string, as given, in front of each file name, so the paths keep the
 * caller's form.
 */
#include "entries/PhotoFiles.h"

#include "common/ProgramFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

int listMatching(QStringList &list, const QString &folder, const QStringList &nameParts)
{
    list.clear();
    // An empty folder stands for the current directory; its entries then come back as bare file
    // names.
    if (!QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).isDir())
        return 0;
    // Without QDir::CaseSensitive the name filter ignores letter case, as the file search did.
    QDirIterator entries(folder.isEmpty() ? QStringLiteral(".") : folder, nameParts,
                         QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        // The folder is expected to end in "/", as the split in ListFiles keeps it.
        list.append(folder + entries.fileName());
    }
    return list.size();
}

}

int ListFiles(QStringList &list, const QString &pattern)
{
    const int split = pattern.lastIndexOf(QLatin1Char('/')) + 1;
    return listMatching(list, pattern.left(split), {pattern.mid(split)});
}

QStringList PictureNamePatterns()
{
    return {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"), QStringLiteral("*.webp")};
}

int ListPictureFiles(QStringList &list, const QString &folder)
{
    return listMatching(list, folder, PictureNamePatterns());
}

QString PhotoDisplayName(const QString &path)
{
    // "ann.smith.jpg" gives "ann".
    return QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
}

QString WorkingFolder()
{
    return Folders().data + QStringLiteral("TempPhoto/");
}

bool IsWorkingCopy(const QString &path)
{
    const int split = path.lastIndexOf(QLatin1Char('/')) + 1;
    // A path without "/" never counts, and a file in a sub-folder of the working folder does not
    // match.
    return split > 0 && path.left(split) == WorkingFolder();
}

QString CountLine()
{
    return QStringLiteral("Tip: The pictures must be in JPG, PNG or WebP format, the extension jpg, jpeg, png or webp");
}

QString CountLine(int photos, const QString &gap)
{
    return CountLine() + gap + QStringLiteral("There are ") + QString::number(photos) + QStringLiteral(" photos");
}

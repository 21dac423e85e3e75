#include "entries/PhotoFiles.h"

#include "common/ProgramFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

int ListFiles(QStringList &list, const QString &pattern)
{
    const int split = pattern.lastIndexOf(QLatin1Char('/')) + 1;
    const QString folder = pattern.left(split);
    const QString namePart = pattern.mid(split);
    list.clear();
    if (!QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).isDir())
        return 0;
    // Without QDir::CaseSensitive the name filter ignores letter case, as the file search did.
    QDirIterator entries(folder.isEmpty() ? QStringLiteral(".") : folder, {namePart},
                         QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        list.append(folder + entries.fileName());
    }
    return list.size();
}

QString PhotoDisplayName(const QString &path)
{
    return QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
}

QString WorkingFolder()
{
    return Folders().data + QStringLiteral("TempPhoto/");
}

bool IsWorkingCopy(const QString &path)
{
    const int split = path.lastIndexOf(QLatin1Char('/')) + 1;
    return split > 0 && path.left(split) == WorkingFolder();
}

QString CountLine()
{
    return QStringLiteral("Tip: The pictures must be in JPG format, the extension must be jpg");
}

QString CountLine(int photos, const QString &gap)
{
    return CountLine() + gap + QStringLiteral("There are ") + QString::number(photos) + QStringLiteral(" photos");
}

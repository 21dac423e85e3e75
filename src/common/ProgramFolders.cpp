#include "common/ProgramFolders.h"

#include "common/Uglobal.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The installed folders as the install rules lay them out, relative to the executable's.
QString besideExecutable(const QString &executable, const char *relative)
{
    return QDir::cleanPath(executable + QLatin1String(relative)) + QLatin1Char('/');
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/');
}

}

ProgramFolders Folders()
{
    const QString executable = ExecutableFolder();
    const QString installedShare = besideExecutable(executable, QUELLMARK_SHARED_FROM_BIN);
    ProgramFolders folders;
    folders.installed = !QFileInfo::exists(executable + QStringLiteral("db.MDB"))
                        && QFileInfo::exists(installedShare + QStringLiteral("db.MDB"));
    if (folders.installed) {
        folders.shipped = installedShare;
        folders.helpers = besideExecutable(executable, QUELLMARK_HELPERS_FROM_BIN);
        folders.library = besideExecutable(executable, QUELLMARK_LIBRARY_FROM_BIN);
        folders.data = userDataFolder();
        return folders;
    }
    folders.shipped = folders.helpers = folders.library = executable;
    // A portable folder on a medium that cannot be written keeps the user's files apart too.
    folders.data = QFileInfo(executable).isWritable() ? executable : userDataFolder();
    return folders;
}

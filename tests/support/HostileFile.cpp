/*
 * Lays the requested kind at the path. A folder is made with mkpath, a pipe with mkfifo, and a
 * broken link as a symbolic link to the path plus ".gone". Any other kind becomes a regular file.
 */
#include "support/HostileFile.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

bool layHostile(const QString &path, const QString &kind)
{
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    if (kind == QLatin1String("pipe"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    if (kind == QLatin1String("broken link"))
        return QFile::link(path + QStringLiteral(".gone"), path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // "empty" leaves a zero-byte file. Any other kind writes its own UTF-8 text and succeeds only
    // when every byte was written.
    return kind == QLatin1String("empty") || file.write(kind.toUtf8()) == kind.toUtf8().size();
}

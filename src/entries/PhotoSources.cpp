/*
 * Decides which folder files are new to table photo and removes working copies no row uses any
 * more. A source is keyed by its canonical path, so the stored source column and newly listed
 * files compare alike.
 */
#include "entries/PhotoSources.h"

#include "entries/PhotoFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

QString PhotoSourceKey(const QString &path)
{
    // canonicalFilePath is empty for a file that does not exist, so the path as given is kept.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}

Outcome<NewPhotoFiles> LeaveOutKnownPhotos(const QSqlDatabase &db, const QStringList &files)
{
    QSet<QString> known;
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral("select source, filename from photo")))
        return Outcome<NewPhotoFiles>::failure(rows.lastError().text());
    // An older row showing its source file itself is recognised by it; one showing a working
    // copy cannot say where that came from.
    while (rows.next())
        known.insert(rows.isNull(0) ? PhotoSourceKey(rows.value(1).toString()) : rows.value(0).toString());
    NewPhotoFiles fresh;
    // Inserting each new key makes a second spelling of the same file count as known; of two such
    // paths, the first is kept and the second counted.
    for (const QString &file : files) {
        const QString key = PhotoSourceKey(file);
        if (known.contains(key)) {
            ++fresh.known;
            continue;
        }
        known.insert(key);
        fresh.files.append(file);
    }
    return fresh;
}

void RemoveUnusedCopy(const QSqlDatabase &db, const QString &path)
{
    if (!IsWorkingCopy(path))
        return;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select count(*) from photo where filename = ?"));
    query.addBindValue(path);
    // If the count query fails, the file is kept.
    if (query.exec() && query.next() && query.value(0).toInt() == 0)
        QFile::remove(path);
}

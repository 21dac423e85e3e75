#pragma once

#include "common/Outcome.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The files of an import run, less those already in the photo list.
struct NewPhotoFiles
{
    QStringList files;
    int known = 0;
};

// What identifies a photo's source file: its full path with links resolved, so that one file
// reached through two spellings of its folder counts once. The path as given when it cannot be
// resolved.
QString PhotoSourceKey(const QString &path);

// Leaves out the files whose source is in table photo already, and every file after the first
// of one source. A row's source is its source column, or, for rows imported before that was
// kept, the file it shows. Fails with the engine's message when the table cannot be read.
Outcome<NewPhotoFiles> LeaveOutKnownPhotos(const QSqlDatabase &db, const QStringList &files);

// Removes the file when it is a working copy that no row of table photo names any more.
void RemoveUnusedCopy(const QSqlDatabase &db, const QString &path);

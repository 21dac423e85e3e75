#pragma once

#include <QString>
#include <QStringList>

// Fills the list with the files of the pattern's folder (not its sub-folders) whose names
// match its name part, letter case ignored, in the order the folder yields them; returns the
// count. A folder that does not exist gives an empty list.
int ListFiles(QStringList &list, const QString &pattern);

// The name patterns of the pictures the photo import takes: JPEG, PNG and WebP.
QStringList PictureNamePatterns();
// Fills the list with the picture files of the folder (ending in "/"), letter case ignored, in
// the order the folder yields them; returns the count.
int ListPictureFiles(QStringList &list, const QString &folder);

// A participant's name from its picture file: the file name up to its first ".".
QString PhotoDisplayName(const QString &path);

// The working folder of compressed copies, ending in "/".
QString WorkingFolder();
// True when the path names a copy in the working folder, which belongs to its row.
bool IsWorkingCopy(const QString &path);

// The count line of the page, without and with the number of photos.
QString CountLine();
QString CountLine(int photos, const QString &gap);

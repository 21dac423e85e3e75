#pragma once

#include <QFile>
#include <QString>

#include <memory>

// A file the operator named, opened for reading only when it is a plain file. A pipe or a
// device would block the reader or never end, so the open never waits and refuses them.
struct RegularFile
{
    std::unique_ptr<QFile> file;
    // Why the path cannot be read, in words for the operator; empty when file is open.
    QString problem;
};

RegularFile OpenRegularFile(const QString &path);

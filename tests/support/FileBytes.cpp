/*
 * Whole-file write and read for tests: a failed write ends the program, while a failed read gives
 * empty bytes.
 */
#include "support/FileBytes.h"

#include <QFile>

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncate, so that a shorter write leaves none of the old tail behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

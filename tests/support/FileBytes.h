#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes as the whole file; a file that cannot be written ends the test program.
void writeBytes(const QString &path, const QByteArray &bytes);
// The whole file, or nothing when it cannot be read.
QByteArray readBytes(const QString &path);

#pragma once

#include <QString>

// Lays something that is no usable file at path: "folder", "pipe" (nobody writes to it, so
// opening it to read would wait forever), "broken link", "empty", or any other kind as the
// text of a file. False when it could not be laid.
bool layHostile(const QString &path, const QString &kind);

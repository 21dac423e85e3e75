#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// The lock file that keeps a second copy of the program off a program folder that one is
// running on: two copies drawing from one database could show one winner on two screens.
inline constexpr char ProgramFolderLockName[] = "quellmark.lock";

// Takes the program folder for this copy of the program. When another copy holds it, tells
// the operator so and returns null: this copy must not start. A folder that cannot be written
// gives a lock that is not held, as no copy can record a winner there (the window says so).
std::unique_ptr<QLockFile> ClaimProgramFolder(const QString &folder);

#pragma once

#include "common/Outcome.h"
#include "common/ProgramFolders.h"

// Makes the user's data folder ready when it is not the shipped one: the folder itself, and a
// database and settings file of the user's own, copied from the shipped defaults the first time
// (never over the user's). The shipped settings name their sounds relative to the shipped
// folder; the copy names them in full, as a settings file always has. Nothing to do when run
// portable; on failure, why.
Outcome<> PrepareUserFiles(const ProgramFolders &folders);

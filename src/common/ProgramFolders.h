#pragma once

#include <QString>

// Where the program's files are, every path ending in "/".
//
// Portable (the executable's folder holds db.MDB, as the build folder and a copied program
// folder do): every file is beside the executable, and so are the user's files as long as that
// folder can be written. Installed (no db.MDB beside the executable, but in ../share/quellmark):
// the shipped files are read from there, the resizer and the reporting library from their
// folders beside it, and the user's files live in the user's data folder.
struct ProgramFolders
{
    QString data;     // written: db.MDB, prize.ini, TempPhoto/, error.txt, the lock file
    QString shipped;  // read only: sounds, skins, backgrounds, help, the export template, defaults
    QString helpers;  // the programs the program runs (cresizer)
    QString library;  // the reporting library
    bool installed = false;
};

// The one place that decides the folders; nothing else spells one.
ProgramFolders Folders();

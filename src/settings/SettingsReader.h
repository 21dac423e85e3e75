#pragma once

#include "settings/ProgramSettings.h"

#include <QString>

// What one read of the settings file gave.
struct SettingsReading
{
    enum class Outcome { Read, NoFile, Unreadable };

    Outcome outcome = Outcome::NoFile;
    // The file's values; exactly the starting values unless the outcome is Read.
    ProgramSettings settings;
    // Why a file that is there cannot be read (a pipe, a folder, no permission).
    QString problem;
};

// Reads every key of the settings file at path over the starting values. A key the file lacks
// gives that key's default. A colour or size that is not a number keeps its starting value; a
// skin, mode or choice that is not a number gives the first item, a photo count 1.
SettingsReading ReadSettings(const QString &path, const ProgramSettings &start = ProgramSettings());

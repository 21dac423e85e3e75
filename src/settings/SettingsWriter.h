#pragma once

#include "settings/OptionsSettings.h"

// Writes every key in one pass, in the order the file has always had, so a new file reads
// top to bottom like the dialog. The file is replaced in one step: when it cannot be written
// IniWriteError is thrown and the file is exactly as it was.
void WriteSettings(const QString &path, const OptionsSettings &settings);

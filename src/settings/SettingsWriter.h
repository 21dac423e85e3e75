#pragma once

#include "settings/ProgramSettings.h"

#include <optional>

// Writes every key in one pass, in the order the file has always had, so a new file reads
// top to bottom like the dialog. The file is replaced in one step: when it cannot be written
// the failure ("Unable to write to <path>") comes back and the file is exactly as it was.
std::optional<QString> WriteSettings(const QString &path, const ProgramSettings &settings);

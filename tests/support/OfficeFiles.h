#pragma once

#include <QString>

// The office suite's converter, or empty when none is installed.
QString OfficeConverter();

// Converts the source file into the format (an extension such as "xlsx") with the office suite,
// beside the source; returns the new file's path, or empty when the conversion failed.
QString ConvertWithOffice(const QString &source, const QString &format);

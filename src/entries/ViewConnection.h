#pragma once

#include <QSqlDatabase>

#include <optional>

// The program's connection for a window's grid. A connection that cannot be opened, or none at
// all before the data module exists, is shown in the error box and gives nothing.
std::optional<QSqlDatabase> ViewConnection();

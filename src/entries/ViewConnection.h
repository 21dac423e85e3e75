#pragma once

#include <QSqlDatabase>

#include <optional>

// The program's connection for a window's grid. A connection that cannot be opened is shown
// in the error box and gives nothing; before the data module exists it gives an unopened one.
std::optional<QSqlDatabase> ViewConnection();

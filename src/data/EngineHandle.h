#pragma once

#include <QSqlDatabase>

struct sqlite3;

// The engine's own handle of an open connection, or null when there is none.
sqlite3 *EngineHandle(const QSqlDatabase &db);

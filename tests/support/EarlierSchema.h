#pragma once

#include <QString>

// The statements of the shipped schema.sql without its comments: the tables as files made
// before the candidate pools hold them, to run with OwnConnection::runAll.
QString EarlierSchema();

// The statements that take a file of the shipped schema back to what an earlier program
// made at schema version `version` (1 to the current one), its user_version included.
QString ShippedSchemaBackTo(int version);

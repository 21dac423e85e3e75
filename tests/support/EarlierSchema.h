#pragma once

#include <QString>

// The statements of the shipped schema.sql without its comments: the tables as files made
// before the candidate pools hold them, to run with OwnConnection::runAll.
QString EarlierSchema();

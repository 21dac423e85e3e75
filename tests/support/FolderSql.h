#pragma once

#include <QString>
#include <QStringList>

class ProgramFolder;

// Statements on the folder's database, each run whole on a connection of its own: trigger
// bodies hold semicolons, so ProgramFolder::sql, which splits at them, does not fit. A
// statement that fails ends the test program.
void runSql(const ProgramFolder &folder, const QString &statement);
// Every row of the select, its fields joined by "|", a null shown as "<null>".
QStringList rows(const ProgramFolder &folder, const QString &select);

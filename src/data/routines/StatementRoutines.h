#pragma once

#include "data/StatementOutcome.h"

#include <QString>

class Statement;

// Runs a select; on failure shows the message with the marker, then the statement, in two
// boxes, and leaves the statement object closed.
void OpenQuery(const QString &statementText, QString &result, Statement &statement);
// Runs an insert, update or delete; on failure shows message, marker and statement in one box.
void ExecStatement(const QString &statementText, QString &result, Statement &statement);

// Shows the boxes of an outcome, one plain box each.
void ShowOutcome(const StatementOutcome &outcome);

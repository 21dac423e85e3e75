/*
 * Shows statement outcomes in plain message boxes: OpenQuery and ExecStatement run through
 * RunSelect and RunStatement, copy the result text out, then show every box the outcome holds, in
 * order.
 */
#include "data/routines/StatementRoutines.h"

#include "platform/MessageBoxes.h"

void ShowOutcome(const StatementOutcome &outcome)
{
    for (const QString &text : outcome.boxes)
        MessageBoxes::ShowMessage(text);
}

void OpenQuery(const QString &statementText, QString &result, Statement &statement)
{
    const StatementOutcome outcome = RunSelect(statementText, statement);
    result = outcome.result;
    ShowOutcome(outcome);
}

void ExecStatement(const QString &statementText, QString &result, Statement &statement)
{
    const StatementOutcome outcome = RunStatement(statementText, statement);
    result = outcome.result;
    ShowOutcome(outcome);
}

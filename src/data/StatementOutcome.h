#pragma once

#include "data/StorageTrouble.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class Statement;

// The result text of the statement routines: "Success", or the failure text.
extern const QString SuccessResult;

// What running one statement came to: the result text and the texts the operator is to see,
// one plain box each, in order. Nothing here shows them.
struct StatementOutcome
{
    QString result = SuccessResult;
    QStringList boxes;
    // What kind of failure it was, for the sentence the operator can act on.
    StorageTrouble trouble = StorageTrouble::None;
    // The rows an insert, update or delete changed, and the id of the row an insert added.
    int rowsAffected = 0;
    QVariant insertedId;

    bool succeeded() const { return result == SuccessResult; }
};

// Writes a text value into a statement: single quotes around it, inner quotes doubled.
QString Quoted(const QString &value);

// Runs a select; on failure the statement object is left closed and the outcome holds the
// message with the marker, then the statement, as two boxes.
StatementOutcome RunSelect(const QString &statementText, Statement &statement);
// The outcome of a select that failed with the engine's message.
StatementOutcome SelectFailure(const QString &message, const QString &statementText,
                               StorageTrouble trouble = StorageTrouble::None);
// Runs an insert, update or delete; on failure one box holds message, marker and statement.
StatementOutcome RunStatement(const QString &statementText, Statement &statement);

// Reads the first column of the first row of an open select as an integer; throws
// DatabaseError when there is none (a failed select leaves the statement closed).
int FirstInteger(const Statement &statement);

#include "data/StatementOutcome.h"

#include "data/DatabaseError.h"
#include "data/Statement.h"

const QString SuccessResult = QStringLiteral("Success");

namespace {
const QString lineBreak = QStringLiteral("\r\n");
const QString errorMarker = QStringLiteral("错误");
}

QString Quoted(const QString &value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

StatementOutcome SelectFailure(const QString &message, const QString &statementText)
{
    StatementOutcome outcome;
    outcome.result = message + lineBreak + errorMarker;
    outcome.boxes = {outcome.result, statementText};
    return outcome;
}

StatementOutcome RunSelect(const QString &statementText, Statement &statement)
{
    try {
        statement.close();
        statement.setText(statementText);
        statement.open();
    } catch (const DatabaseError &error) {
        statement.close();
        return SelectFailure(error.message(), statementText);
    }
    return StatementOutcome();
}

StatementOutcome RunStatement(const QString &statementText, Statement &statement)
{
    StatementOutcome outcome;
    try {
        statement.close();
        statement.setText(statementText);
        statement.execute();
        statement.close();
    } catch (const DatabaseError &error) {
        outcome.result = error.message() + lineBreak + errorMarker + lineBreak + statementText;
        outcome.boxes = {outcome.result};
    }
    return outcome;
}

int FirstInteger(const Statement &statement)
{
    bool ok = false;
    const int value = statement.field(0).toInt(&ok);
    if (!ok)
        throw DatabaseError(QStringLiteral("The value is not an integer."));
    return value;
}

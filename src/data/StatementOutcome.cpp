#include "data/StatementOutcome.h"

#include "data/DatabaseError.h"
#include "data/Statement.h"
#include "data/TDataModule2.h"

const QString SuccessResult = QStringLiteral("Success");

namespace {
const QString lineBreak = QStringLiteral("\r\n");
const QString errorMarker = QStringLiteral("错误");

// How a refused statement is told in one box: the engine's message, the marker, the statement.
QString statementFailure(const QString &message, const QString &statementText)
{
    return message + lineBreak + errorMarker + lineBreak + statementText;
}

// A file that could not be brought up to date is reported once, like a failed statement,
// after a statement that ran on the file as it is. While every statement fails, their own
// reports say all there is to say.
StatementOutcome withUpgradeFailure(StatementOutcome outcome)
{
    TDataModule2 *module = TDataModule2::instance();
    if (!module)
        return outcome;
    const SchemaUpgradeFailure failure = module->takeUpgradeFailure();
    if (!failure.message.isEmpty())
        outcome.boxes.append(statementFailure(failure.message, failure.statement));
    return outcome;
}
}

QString Quoted(const QString &value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

StatementOutcome SelectFailure(const QString &message, const QString &statementText, StorageTrouble trouble)
{
    StatementOutcome outcome;
    outcome.result = message + lineBreak + errorMarker;
    outcome.boxes = {outcome.result, statementText};
    outcome.trouble = trouble;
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
        return SelectFailure(error.message(), statementText, error.trouble());
    }
    return withUpgradeFailure(StatementOutcome());
}

StatementOutcome RunStatement(const QString &statementText, Statement &statement)
{
    StatementOutcome outcome;
    try {
        statement.close();
        statement.setText(statementText);
        statement.execute();
        outcome.rowsAffected = statement.rowsAffected();
        outcome.insertedId = statement.lastInsertId();
        statement.close();
    } catch (const DatabaseError &error) {
        outcome.result = statementFailure(error.message(), statementText);
        outcome.boxes = {outcome.result};
        outcome.trouble = error.trouble();
        return outcome;
    }
    return withUpgradeFailure(outcome);
}

int FirstInteger(const Statement &statement)
{
    bool ok = false;
    const int value = statement.field(0).toInt(&ok);
    if (!ok)
        throw DatabaseError(QStringLiteral("The value is not an integer."));
    return value;
}

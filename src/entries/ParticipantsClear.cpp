#include "entries/ParticipantsClear.h"

#include "data/DatabaseError.h"
#include "data/JournalAppend.h"
#include "data/Statement.h"
#include "data/TDataModule2.h"
#include "data/routines/StatementRoutines.h"
#include "platform/MessageBoxes.h"

#include <QSqlQuery>

bool ClearParticipants(const QString &deleteStatement, const QString &mode, Statement &statement)
{
    QString result;
    // A deferred begin: the delete is the first write, so a store that cannot be written
    // says so in the delete's own box, as it always did.
    ExecStatement(QStringLiteral("begin"), result, statement);
    if (result != SuccessResult)
        return false;
    ExecStatement(deleteStatement, result, statement);
    if (result == SuccessResult) {
        try {
            AppendParticipantsEntry(TDataModule2::programConnection(), JournalKind::Clear, mode);
            ExecStatement(QStringLiteral("commit"), result, statement);
            if (result == SuccessResult)
                return true;
        } catch (const DatabaseError &error) {
            MessageBoxes::ShowErrorBox(error.message());
        }
    }
    // Whatever failed has been shown; the rollback's own outcome has nothing to add.
    QSqlQuery(TDataModule2::programConnection()).exec(QStringLiteral("rollback"));
    return false;
}

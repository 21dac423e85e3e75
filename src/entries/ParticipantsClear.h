#pragma once

#include <QString>

class Statement;

// Runs the delete that empties a list of participants together with the journal entry of kind
// clear that tells of it, in one transaction on the program connection: both are kept or
// neither. mode is JournalMode::Names or Photos. A failure has been shown in its box when false
// comes back.
bool ClearParticipants(const QString &deleteStatement, const QString &mode, Statement &statement);

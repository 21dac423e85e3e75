#pragma once

#include <QString>
#include <QStringList>

// What a journal command came to: the process exit code (0 done, 1 the check failed, 2 bad
// arguments or a file that cannot serve) and the text for standard output.
struct JournalCommandResult
{
    int exitCode = 0;
    QString output;
};

// Whether the command line (without the program name) asks for a journal command rather than
// the draw window.
bool IsJournalCommand(const QStringList &arguments);

// Runs "--verify-journal [DBFILE]" or "--export-journal FILE.json [DBFILE]" on a read-only
// connection; DBFILE defaults to defaultDatabase.
JournalCommandResult RunJournalCommand(const QStringList &arguments, const QString &defaultDatabase);

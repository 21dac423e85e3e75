#include "common/Uglobal.h"

#include "common/ProgramFolders.h"

#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <unistd.h>

namespace {

// The longest command line the platform of the description accepts.
const int MaxCommandLineLength = 512;

}

int RunAndWait(const QString &commandLine, int showMode, int timeLimitMs)
{
    Q_UNUSED(showMode);
    if (commandLine.size() > MaxCommandLineLength)
        return -1;
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty())
        return -1;
    QString program = arguments.takeFirst();
    if (!program.contains(QLatin1Char('/'))) {
        const QString beside = Folders().helpers + program;
        if (QFileInfo(beside).isFile())
            program = beside;
    }

    QProcess process;
    // Nothing is inherited and nothing is read: a helper that leaves children behind can
    // never keep the wait open through a shared pipe.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // A group of its own, so that ending it at the time limit ends whatever it started too.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    if (!process.waitForFinished(timeLimitMs)) {
        ::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished();
        return -1;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

#include "main/ProgramFolderLock.h"

#include "platform/MessageBoxes.h"

std::unique_ptr<QLockFile> ClaimProgramFolder(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(folder + QLatin1String(ProgramFolderLockName));
    // A show runs for hours: only a copy that has ended (or crashed) gives the folder up.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0) || lock->error() != QLockFile::LockFailedError)
        return lock;
    qint64 process = 0;
    QString host;
    QString application;
    lock->getLockInfo(&process, &host, &application);
    MessageBoxes::ShowMessage(
        QStringLiteral("Quellmark is already running on this program folder (process %1). Only one copy may "
                       "draw from it at a time: use the window that is open.")
            .arg(process));
    return nullptr;
}

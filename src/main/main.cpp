#include "common/ProgramFolders.h"
#include "data/JournalCommand.h"
#include "data/TDataModule2.h"
#include "main/ProgramFolderLock.h"
#include "main/TForm1.h"
#include "platform/MessageBoxes.h"
#include "platform/audio/QtAudioPlayer.h"
#include "settings/UserFiles.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

namespace {

// The journal commands answer on standard output and make no window: no display is needed.
int runJournalCommand(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const JournalCommandResult result =
        RunJournalCommand(QCoreApplication::arguments().mid(1), TDataModule2::databasePath());
    std::fputs(qPrintable(result.output + QLatin1Char('\n')), stdout);
    return result.exitCode;
}

}

int main(int argc, char *argv[])
{
    // Named before anything looks for the user's data folder, which carries the name.
    QCoreApplication::setApplicationName(QStringLiteral("Quellmark"));
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    if (IsJournalCommand(arguments))
        return runJournalCommand(argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(QUELLMARK_VERSION));
    const ProgramFolders folders = Folders();
    if (const Outcome<> prepared = PrepareUserFiles(folders); !prepared.ok()) {
        MessageBoxes::ShowMessage(prepared.why());
        return 1;
    }
    const std::unique_ptr<QLockFile> folderLock = ClaimProgramFolder(folders.data);
    if (!folderLock)
        return 1;

    // The window comes first and touches no database; the connection opens when the window
    // is shown and fills its grade list.
    auto *form = new TForm1(new QtAudioPlayer, new QtAudioPlayer);
    TDataModule2 dataModule;
    // Maximised even where no window manager is there to do it (a kiosk, a bare X server).
    form->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    form->showMaximized();
    return application.exec();
}

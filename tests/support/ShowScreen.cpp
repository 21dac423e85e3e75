/*
 * Writes a one-screen JSON description into a temporary folder. It then points the offscreen
 * platform at it through QT_QPA_PLATFORM, so the application made afterwards gets a screen of
 * ShowScreenSize.
 */
#include "support/ShowScreen.h"

#include <QFile>
#include <QTemporaryDir>

void UseShowScreen()
{
    // Stays until the program ends, when it takes the description with it.
    static QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("screens.json")));
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly))
        qFatal("cannot write the screen description");
    file.write(QStringLiteral(R"({"screens": [{"name": "show", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                   .arg(ShowScreenSize.width())
                   .arg(ShowScreenSize.height())
                   .toUtf8());
    // Closing flushes the text before the platform reads the file.
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
}

/*
 * Defines the shared settings with the initial values that ResetSharedSettings restores, plus
 * helpers that read them with range checks. It also holds the program folder, which an override
 * can replace.
 */
#include "common/Uglobal.h"

#include "common/ProgramFolders.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QtGlobal>

QString AppFolder;
QString SkinFile;
int DrawMode = 0;
int PhotoCount = 0;
bool ShowCongratulation = false;
bool CongratulationShowsNames = false;
bool CongratulationShowsGrade = false;
QString CongratulationText1;
QString CongratulationText2;

namespace {
// Empty means no override is set.
QString executableFolderOverride;

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
}

void ResetSharedSettings()
{
    AppFolder.clear();
    SkinFile.clear();
    DrawMode = 0;
    PhotoCount = 0;
    ShowCongratulation = false;
    CongratulationShowsNames = false;
    CongratulationShowsGrade = false;
    CongratulationText1.clear();
    CongratulationText2.clear();
}

bool IsNameMode()
{
    return DrawMode == 1;
}

int EffectivePhotoCount()
{
    // For example, a PhotoCount of 0 gives 1 and a PhotoCount of 9 gives 6.
    return qBound(1, PhotoCount, 6);
}

void SelectSkin(int index)
{
    static const char *const folders[] = {"Orange", "Autumn", "Clouds", "WinXPSteel", "Futura", "Ketix"};
    const char *folder = (index >= 0 && index < 6) ? folders[index] : folders[0];
    // The path is built under Folders().shipped, so it follows the portable or installed layout.
    SkinFile = Folders().shipped + QStringLiteral("skins/") + QLatin1String(folder) + QStringLiteral("/skin.ini");
}

QString ExecutableFolder()
{
    if (!executableFolderOverride.isEmpty())
        return executableFolderOverride;
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

void SetExecutableFolder(const QString &folder)
{
    // An empty folder clears the override. Any other folder gets a trailing slash, so "/tmp/x"
    // becomes "/tmp/x/".
    executableFolderOverride = folder.isEmpty() ? QString() : withTrailingSlash(folder);
}

QString GetDesktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

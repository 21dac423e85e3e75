/*
 * Readies the per-user data folder from the shipped one. It copies the database and settings file
 * across when the user lacks them, and in a freshly copied settings file it makes the two relative
 * sound paths full ones under the shipped folder. Folders are joined to file names by plain
 * concatenation, so each folder text must end with its separator.
 */
#include "settings/UserFiles.h"

#include "platform/files/IniFile.h"
#include "settings/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies a shipped default into the data folder unless the user has it already. The copy
// can be written, whatever the shipped file allows.
Outcome<> copyDefault(const ProgramFolders &folders, const QString &name)
{
    const QString target = folders.data + name;
    // Anything already at the target, even a file the user changed, is kept.
    if (QFileInfo::exists(target))
        return {};
    QFile source(folders.shipped + name);
    if (!source.copy(target))
        return Outcome<>::failure(QStringLiteral("%1 cannot be copied to %2: %3").arg(source.fileName(), target, source.errorString()));
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
    return {};
}

// A sound the shipped settings name relative to the shipped folder, named in full.
Outcome<> anchorSound(const IniFile &ini, const SettingsKey &key, const QString &shipped)
{
    const QString section = QLatin1String(key.section);
    const QString name = QLatin1String(key.name);
    const QString path = ini.readString(section, name, QString());
    if (path.isEmpty() || !QFileInfo(path).isRelative())
        return {};
    try {
        // With shipped "/opt/q/" and "sound/roll.wav", the key becomes "/opt/q/sound/roll.wav";
        // cleanPath also folds any "../".
        ini.writeString(section, name, QDir::cleanPath(shipped + path));
    } catch (const IniWriteError &error) {
        return Outcome<>::failure(QString::fromUtf8(error.what()));
    }
    return {};
}

}

Outcome<> PrepareUserFiles(const ProgramFolders &folders)
{
    // With one folder for both, the files are already in place and each copy would target itself.
    if (folders.data == folders.shipped)
        return {};
    if (!QDir().mkpath(folders.data))
        return Outcome<>::failure(QStringLiteral("The data folder %1 cannot be made.").arg(folders.data));
    // Checked before copying, since the copy makes the file exist; a settings file the user
    // already had keeps its sound paths.
    const bool newSettings = !QFileInfo::exists(folders.data + QStringLiteral("prize.ini"));
    for (const QString &name : {QStringLiteral("db.MDB"), QStringLiteral("prize.ini")}) {
        const Outcome<> copied = copyDefault(folders, name);
        if (!copied.ok())
            return copied;
    }
    if (!newSettings)
        return {};
    const IniFile ini(folders.data + QStringLiteral("prize.ini"));
    for (const SettingsKey *key : {&SettingsKeys::RollSound, &SettingsKeys::DrawSound}) {
        const Outcome<> anchored = anchorSound(ini, *key, folders.shipped);
        if (!anchored.ok())
            return anchored;
    }
    return {};
}

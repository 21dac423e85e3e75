/*
 * Reads the settings file into the Options dialog's values in two separate calls, one for the
 * General and photo pages and one for the draw text. Both return false before touching the
 * settings when path is not a plain file, and every key goes through SettingsKeys, so a key the
 * file lacks gives that key's own default.
 */
#include "settings/OptionsSettings.h"

#include "platform/files/IniFile.h"
#include "settings/SettingsKeys.h"

#include <QFileInfo>

namespace {

// A custom path is only read back when its choice is stored as exactly that index.
void ReadCustomPath(const IniFile &ini, const SettingsKey &choice, int customChoice, const SettingsKey &pathKey,
                    QString &target)
{
    // Compares text, not numbers: a missing choice reads as "None" and never matches, and a target
    // whose choice is not Custom keeps whatever it held before.
    if (ReadText(ini, choice) == QString::number(customChoice))
        target = ReadText(ini, pathKey);
}

}

bool ReadOptionsSettings(const QString &path, OptionsSettings &settings)
{
    namespace Keys = SettingsKeys;
    if (!QFileInfo(path).isFile())
        return false;
    const IniFile ini(path);

    settings.caption = ReadText(ini, Keys::Caption);
    settings.photoPath = ReadText(ini, Keys::PhotoPath);
    settings.rollSoundChoice = ReadInteger(ini, Keys::RollSoundChoice).value_or(0);
    settings.drawSoundChoice = ReadInteger(ini, Keys::DrawSoundChoice).value_or(0);
    settings.backgroundChoice = ReadInteger(ini, Keys::BackgroundChoice).value_or(0);
    // Each path rereads its choice's stored text rather than using the integer parsed just above.
    ReadCustomPath(ini, Keys::BackgroundChoice, CustomBackgroundChoice, Keys::Background, settings.backgroundPath);
    ReadCustomPath(ini, Keys::DrawSoundChoice, CustomDrawSoundChoice, Keys::DrawSound, settings.drawSoundPath);
    ReadCustomPath(ini, Keys::RollSoundChoice, CustomRollSoundChoice, Keys::RollSound, settings.rollSoundPath);
    settings.skinIndex = ReadInteger(ini, Keys::Skin).value_or(0);
    settings.mode = ReadInteger(ini, Keys::Mode).value_or(0);
    // A missing flag reads as "0", so the photo stays out of full screen and the band stays
    // hidden.
    settings.photoFullScreen = ReadOneZero(ini, Keys::PhotoFullScreen);
    settings.photoNumber = ReadInteger(ini, Keys::PhotoNumber).value_or(1);
    settings.captionBand = ReadOneZero(ini, Keys::ShowCaptionBand);

    settings.showCongratulation = ReadTrueFalse(ini, Keys::Show);
    settings.congratulationText1 = ReadText(ini, Keys::Congratulation1);
    settings.congratulationText2 = ReadText(ini, Keys::Congratulation2);
    settings.showWinnerName = ReadTrueFalse(ini, Keys::ShowWinnerName);
    settings.showPrizeClass = ReadTrueFalse(ini, Keys::ShowPrizeClass);
    return true;
}

bool ReadFontSettings(const QString &path, OptionsSettings &settings)
{
    namespace Keys = SettingsKeys;
    if (!QFileInfo(path).isFile())
        return false;
    const IniFile ini(path);
    // A missing colour reads as "0" and gives 0, not the previous value; only text that is not a
    // number, such as "red", keeps it. A missing size gives 60 and a missing face gives "Arial".
    settings.fontColor = ReadInteger(ini, Keys::FontColor).value_or(settings.fontColor);
    settings.fontName = ReadText(ini, Keys::FontName);
    settings.fontSize = ReadInteger(ini, Keys::FontSize).value_or(settings.fontSize);
    return true;
}

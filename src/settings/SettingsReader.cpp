/*
 * Reads the whole settings file in one pass over caller-given starting values and reports whether
 * the file was missing, unreadable or read. Only a Read outcome carries values from the file; the
 * other two return start untouched, and the unreadable one also carries the file's problem text.
 */
#include "settings/SettingsReader.h"

#include "platform/files/IniFile.h"
#include "settings/SettingsKeys.h"

#include <QFileInfo>

#include <utility>

SettingsReading ReadSettings(const QString &path, const ProgramSettings &start)
{
    namespace Keys = SettingsKeys;
    SettingsReading reading{SettingsReading::Outcome::NoFile, start, QString()};
    const QFileInfo file(path);
    // A dangling symbolic link fails exists() but is still handed to the INI reader rather than
    // taken for no file.
    if (!file.exists() && !file.isSymLink())
        return reading;
    const IniFile ini(path);
    if (QString problem = ini.problem(); !problem.isEmpty()) {
        reading.outcome = SettingsReading::Outcome::Unreadable;
        reading.problem = std::move(problem);
        return reading;
    }

    ProgramSettings &settings = reading.settings;
    settings.caption = ReadText(ini, Keys::Caption);
    settings.backgroundPath = ReadText(ini, Keys::Background);
    settings.photoPath = ReadText(ini, Keys::PhotoPath);
    settings.skinIndex = ReadInteger(ini, Keys::Skin).value_or(0);
    settings.mode = ReadInteger(ini, Keys::Mode).value_or(0);
    settings.rollSoundPath = ReadText(ini, Keys::RollSound);
    settings.drawSoundPath = ReadText(ini, Keys::DrawSound);
    settings.rollSoundChoice = ReadInteger(ini, Keys::RollSoundChoice).value_or(0);
    settings.drawSoundChoice = ReadInteger(ini, Keys::DrawSoundChoice).value_or(0);
    settings.backgroundChoice = ReadInteger(ini, Keys::BackgroundChoice).value_or(0);
    // Only text that is not a number keeps start's value: a missing key reads "0" and gives colour
    // 0, and a missing size gives 60.
    settings.fontColor = ReadInteger(ini, Keys::FontColor).value_or(start.fontColor);
    settings.fontSize = ReadInteger(ini, Keys::FontSize).value_or(start.fontSize);
    // A missing face gives "Arial", not start's font name.
    settings.fontName = ReadText(ini, Keys::FontName);
    settings.photoFullScreen = ReadOneZero(ini, Keys::PhotoFullScreen);
    settings.photoNumber = ReadInteger(ini, Keys::PhotoNumber).value_or(1);
    settings.captionBand = ReadOneZero(ini, Keys::ShowCaptionBand);

    settings.showCongratulation = ReadTrueFalse(ini, Keys::Show);
    settings.congratulationText1 = ReadText(ini, Keys::Congratulation1);
    settings.congratulationText2 = ReadText(ini, Keys::Congratulation2);
    settings.showWinnerName = ReadTrueFalse(ini, Keys::ShowWinnerName);
    settings.showPrizeClass = ReadTrueFalse(ini, Keys::ShowPrizeClass);
    // The outcome turns to Read only once every key is in.
    reading.outcome = SettingsReading::Outcome::Read;
    return reading;
}

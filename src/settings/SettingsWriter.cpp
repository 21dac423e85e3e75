/*
 * Writes every ProgramSettings field back under its SettingsKey in one writeStrings call and turns
 * a write failure into the returned message; nullopt means the file was written.
 */
#include "settings/SettingsWriter.h"

#include "platform/files/IniFile.h"
#include "settings/SettingsKeys.h"

namespace {

// Writes exactly "true" or "false", the one spelling ReadTrueFalse takes as set, so these flags
// survive a round trip.
QString trueFalse(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// Writes "1" or "0"; ReadOneZero takes only "0" as unset.
QString oneZero(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

std::optional<QString> WriteSettings(const QString &path, const ProgramSettings &settings)
{
    namespace Keys = SettingsKeys;
    try {
        // The entries follow the order in which the keys are declared in SettingsKeys.
        IniFile(path).writeStrings({
            Entry(Keys::Caption, settings.caption),
            Entry(Keys::Background, settings.backgroundPath),
            Entry(Keys::PhotoPath, settings.photoPath),
            Entry(Keys::Skin, QString::number(settings.skinIndex)),
            Entry(Keys::Mode, QString::number(settings.mode)),
            Entry(Keys::RollSound, settings.rollSoundPath),
            Entry(Keys::DrawSound, settings.drawSoundPath),
            Entry(Keys::RollSoundChoice, QString::number(settings.rollSoundChoice)),
            Entry(Keys::DrawSoundChoice, QString::number(settings.drawSoundChoice)),
            Entry(Keys::BackgroundChoice, QString::number(settings.backgroundChoice)),
            Entry(Keys::FontColor, QString::number(settings.fontColor)),
            Entry(Keys::FontSize, QString::number(settings.fontSize)),
            Entry(Keys::FontName, settings.fontName),
            Entry(Keys::PhotoFullScreen, oneZero(settings.photoFullScreen)),
            Entry(Keys::PhotoNumber, QString::number(settings.photoNumber)),
            Entry(Keys::ShowCaptionBand, oneZero(settings.captionBand)),
            Entry(Keys::Show, trueFalse(settings.showCongratulation)),
            Entry(Keys::Congratulation1, settings.congratulationText1),
            Entry(Keys::Congratulation2, settings.congratulationText2),
            Entry(Keys::ShowWinnerName, trueFalse(settings.showWinnerName)),
            Entry(Keys::ShowPrizeClass, trueFalse(settings.showPrizeClass)),
        });
    } catch (const IniWriteError &error) {
        // The error's text is taken as UTF-8.
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

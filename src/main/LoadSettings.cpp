#include "main/TForm1.h"

#include "common/Uglobal.h"
#include "platform/files/IniFile.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureBox.h"
#include "settings/SettingsKeys.h"

#include <QFileInfo>

#include <exception>

void TForm1::LoadSettings(const QString &fileName)
{
    namespace Keys = SettingsKeys;
    const QString folder = ExecutableFolder();
    const QString path = folder + fileName;
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink())
        return;
    const IniFile ini(path);
    if (const QString problem = ini.problem(); !problem.isEmpty()) {
        MessageBoxes::ShowMessage(
            QStringLiteral("The settings file %1 cannot be read: %2. The settings stay as they were.").arg(path, problem));
        return;
    }

    WindowCaption = ReadText(ini, Keys::Caption);
    const QString background = ReadText(ini, Keys::Background);
    RollSoundFile = ReadText(ini, Keys::RollSound);
    DrawSoundFile = ReadText(ini, Keys::DrawSound);
    DrawFontColor = ReadInteger(ini, Keys::FontColor).value_or(DrawFontColor);
    DrawFontName = ReadText(ini, Keys::FontName);
    DrawFontSize = ReadInteger(ini, Keys::FontSize).value_or(DrawFontSize);

    SelectSkin(ReadInteger(ini, Keys::Skin).value_or(0));

    const QString fallbackPicture = folder + QStringLiteral("bg.jpg");
    // Only an absent picture falls back quietly; a folder, a pipe or a broken link in its place
    // is the operator's to mend, so its load fails with the reason.
    const QFileInfo chosen(background);
    const bool present = !background.isEmpty() && (chosen.exists() || chosen.isSymLink());
    try {
        Image1->loadFromFile(present ? background : fallbackPicture);
    } catch (const std::exception &error) {
        MessageBoxes::ShowMessage(QStringLiteral("Load background image failed! ") + QString::fromUtf8(error.what()));
        if (QFileInfo(fallbackPicture).isFile()) {
            try {
                Image1->loadFromFile(fallbackPicture);
            } catch (const std::exception &) {
                // The fallback is a last try; the failure has been reported once already.
            }
        }
    }

    DrawMode = ReadInteger(ini, Keys::Mode).value_or(0);
    StretchPhotos = ReadOneZero(ini, Keys::PhotoFullScreen);
    PhotoCount = ReadInteger(ini, Keys::PhotoNumber).value_or(1);
    ShowCaptionBand = ReadOneZero(ini, Keys::ShowCaptionBand);

    ShowCongratulation = ReadTrueFalse(ini, Keys::Show);
    CongratulationText1 = ReadText(ini, Keys::Congratulation1);
    CongratulationText2 = ReadText(ini, Keys::Congratulation2);
    CongratulationShowsNames = ReadTrueFalse(ini, Keys::ShowWinnerName);
    CongratulationShowsGrade = ReadTrueFalse(ini, Keys::ShowPrizeClass);
}

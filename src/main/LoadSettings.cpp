#include "main/TForm1.h"

#include "common/ProgramFolders.h"
#include "common/Uglobal.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureBox.h"
#include "settings/SettingsReader.h"

#include <QFileInfo>

void TForm1::LoadSettings(const QString &fileName)
{
    const ProgramFolders folders = Folders();
    const QString path = folders.data + fileName;
    // A colour or size the file does not give as a number keeps what the window has.
    ProgramSettings start;
    start.fontColor = m_settings.DrawFontColor;
    start.fontSize = m_settings.DrawFontSize;
    const SettingsReading reading = ReadSettings(path, start);
    if (reading.outcome == SettingsReading::Outcome::NoFile)
        return;
    if (reading.outcome == SettingsReading::Outcome::Unreadable) {
        MessageBoxes::ShowMessage(
            QStringLiteral("The settings file %1 cannot be read: %2. The settings stay as they were.")
                .arg(path, reading.problem));
        return;
    }
    const ProgramSettings &settings = reading.settings;

    m_settings.WindowCaption = settings.caption;
    m_settings.RollSoundFile = settings.rollSoundPath;
    m_settings.DrawSoundFile = settings.drawSoundPath;
    m_settings.DrawFontColor = settings.fontColor;
    m_settings.DrawFontName = settings.fontName;
    m_settings.DrawFontSize = settings.fontSize;

    SelectSkin(settings.skinIndex);

    const QString fallbackPicture = folders.shipped + QStringLiteral("bg.jpg");
    // Only an absent picture falls back quietly; a folder, a pipe or a broken link in its place
    // is the operator's to mend, so its load fails with the reason.
    const QString &background = settings.backgroundPath;
    const QFileInfo chosen(background);
    const bool present = !background.isEmpty() && (chosen.exists() || chosen.isSymLink());
    const Outcome<> loaded = Image1->loadFromFile(present ? background : fallbackPicture);
    if (!loaded.ok()) {
        MessageBoxes::ShowMessage(QStringLiteral("Load background image failed! ") + loaded.why());
        // The fallback is a last try; the failure has been reported once already.
        if (QFileInfo(fallbackPicture).isFile())
            (void)Image1->loadFromFile(fallbackPicture);
    }

    DrawMode = settings.mode;
    m_settings.StretchPhotos = settings.photoFullScreen;
    PhotoCount = settings.photoNumber;
    m_settings.ShowCaptionBand = settings.captionBand;

    ShowCongratulation = settings.showCongratulation;
    CongratulationText1 = settings.congratulationText1;
    CongratulationText2 = settings.congratulationText2;
    CongratulationShowsNames = settings.showWinnerName;
    CongratulationShowsGrade = settings.showPrizeClass;
}

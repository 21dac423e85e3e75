#pragma once

#include <QString>
#include <QtGlobal>

// Everything the settings file holds, as the one reader gives it and the one writer takes it.
// Its initial values are the Options dialog's design values: what the controls show when
// there is no settings file.
struct ProgramSettings
{
    QString caption;
    // The three files the main window plays and shows, resolved from their choices. The
    // dialog shows each only where its choice is Custom.
    QString backgroundPath;
    QString photoPath;
    int skinIndex = 0;
    int mode = 0;
    QString rollSoundPath;
    QString drawSoundPath;
    int rollSoundChoice = 0;   // "bgs1"
    int drawSoundChoice = 0;   // "bgs2"
    int backgroundChoice = 0;  // "bg"
    qint32 fontColor = 0x00ff00; // lime; red in the lowest byte
    int fontSize = 30;           // 40 pixels on a 96-dpi screen
    QString fontName = QStringLiteral("黑体");
    bool photoFullScreen = false;
    int photoNumber = 1;
    bool captionBand = false;
    bool showCongratulation = true;
    QString congratulationText1 = QStringLiteral("Congratulations");
    QString congratulationText2 = QStringLiteral("Won");
    bool showWinnerName = true;
    bool showPrizeClass = true;
};

// The choices that name a file of the user's own, and the one that names none.
inline constexpr int CustomBackgroundChoice = 16;
inline constexpr int CustomRollSoundChoice = 11;
inline constexpr int NoRollSoundChoice = 12;
inline constexpr int CustomDrawSoundChoice = 14;
inline constexpr int NoDrawSoundChoice = 15;

#pragma once

#include <QString>
#include <QtGlobal>

// Everything the Options dialog keeps in the settings file. Its initial values are the
// dialog's design values: what the controls show when there is no settings file.
struct OptionsSettings
{
    QString caption;
    // The three paths the main window plays and shows. The reader fills each only where its
    // choice is Custom, the one case the dialog shows it; the writer gets them resolved.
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

// Reads what the General page and the photo page's settings controls show. Returns false,
// changing nothing, when there is no file. A value that is not a number leaves the skin, the
// mode and the three choices at their first item and the photo count at 1.
bool ReadOptionsSettings(const QString &path, OptionsSettings &settings);
// Reads the draw text's colour, face and size. A colour or size that is not a number leaves
// the value as it was. Returns false, changing nothing, when there is no file.
bool ReadFontSettings(const QString &path, OptionsSettings &settings);

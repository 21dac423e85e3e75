#pragma once

#include <QString>
#include <QtGlobal>

// The settings only the draw window uses, as LoadSettings and Apply leave them. Empty, 0 and
// false until the settings file is read.
struct MainWindowSettings
{
    QString WindowCaption;
    QString RollSoundFile;
    QString DrawSoundFile;
    QString DrawFontName;
    int DrawFontSize = 0;
    qint32 DrawFontColor = 0;
    bool StretchPhotos = false;
    bool ShowCaptionBand = false;
};

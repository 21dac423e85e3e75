#pragma once

#include <QString>
#include <QStringList>

// The music and pictures that come with the program, by the index of their choice in the
// Options dialog. Every file lies in the program folder.

// Captions of the choices, in index order, Custom and None included.
QStringList RollMusicCaptions();
QStringList DrawMusicCaptions();
QStringList BackgroundCaptions();

// Full path of built-in roll music 0..10 and draw music 0..13 under "sound/"; empty for any
// other index, Custom and None included: their callers resolve those.
QString BuiltInRollMusic(int index);
QString BuiltInDrawMusic(int index);

// Full path of background picture 0..15 under "background/"; any other index gives the tiger.
QString BackgroundPicturePath(int index);

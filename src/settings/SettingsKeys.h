#pragma once

#include "platform/files/IniFile.h"

#include <QString>

#include <optional>

// One key of the settings file and what a reader gets when the file lacks it. Every reader and
// the writer name keys only through the constants below, so each is spelled once.
struct SettingsKey
{
    const char *section;
    const char *name;
    const char *absent;
};

namespace SettingsKeys {

// Section "prize", in the order the writer writes them.
inline constexpr SettingsKey Caption{"prize", "caption", "None"};
inline constexpr SettingsKey Background{"prize", "background", "None"};
inline constexpr SettingsKey PhotoPath{"prize", "PhotoPath", "None"};
inline constexpr SettingsKey Skin{"prize", "Skin", "None"};
// Written as "Mode"; older files and hand edits say "mode", which names the same key.
inline constexpr SettingsKey Mode{"prize", "Mode", "None"};
inline constexpr SettingsKey RollSound{"prize", "BackGroundSound1", "None"};
inline constexpr SettingsKey DrawSound{"prize", "BackGroundSound2", "None"};
inline constexpr SettingsKey RollSoundChoice{"prize", "bgs1", "None"};
inline constexpr SettingsKey DrawSoundChoice{"prize", "bgs2", "None"};
inline constexpr SettingsKey BackgroundChoice{"prize", "bg", "None"};
inline constexpr SettingsKey FontColor{"prize", "FontColor", "0"};
inline constexpr SettingsKey FontSize{"prize", "FontSize", "60"};
inline constexpr SettingsKey FontName{"prize", "FontName", "Arial"};
inline constexpr SettingsKey PhotoFullScreen{"prize", "PhotoFullScreen", "0"};
inline constexpr SettingsKey PhotoNumber{"prize", "PhotoNumber", "1"};
// The band of caption and grade over the picture area; off unless asked for.
inline constexpr SettingsKey ShowCaptionBand{"prize", "ShowCaptionBand", "0"};

// Section "ShowWinner". The two text keys have always been spelled "Congratution".
inline constexpr SettingsKey Show{"ShowWinner", "Show", "true"};
inline constexpr SettingsKey Congratulation1{"ShowWinner", "Congratution1", "Congratulations"};
inline constexpr SettingsKey Congratulation2{"ShowWinner", "Congratution2", "Won"};
inline constexpr SettingsKey ShowWinnerName{"ShowWinner", "ShowWinnerName", "true"};
inline constexpr SettingsKey ShowPrizeClass{"ShowWinner", "ShowPrizeClass", "true"};

}

// The stored text, or the key's own default when the file lacks it.
QString ReadText(const IniFile &ini, const SettingsKey &key);
// The stored value as an integer; nothing when it is not one.
std::optional<int> ReadInteger(const IniFile &ini, const SettingsKey &key);
// "true"/"false" flags: exactly "true" is set, "True" included everything else is not.
bool ReadTrueFalse(const IniFile &ini, const SettingsKey &key);
// "1"/"0" flags: exactly "0" is not set, everything else is.
bool ReadOneZero(const IniFile &ini, const SettingsKey &key);

// The entry that writes a value under the key.
IniEntry Entry(const SettingsKey &key, const QString &value);

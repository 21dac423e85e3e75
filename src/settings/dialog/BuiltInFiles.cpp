/*
 * Maps each built-in choice of the Options dialog, by its index, to a caption and to a file under
 * the shipped program folder. Three constant tables each pair a caption with a file name.
 * captions() lists a table's captions in order and then appends extra ones such as Custom and
 * None, so a radio button's index equals its table index up to the table's size. pathIn() turns an
 * index into a full path under one subfolder of the shipped folder, with an optional fallback file
 * for indices outside the table.
 */
#include "settings/dialog/BuiltInFiles.h"

#include "common/ProgramFolders.h"

#include <array>

namespace {

// One built-in entry: the caption shown on its radio button and its file name inside the
// subfolder.
struct Choice
{
    const char *caption;
    const char *file;
};

// An entry's position is the choice index the General page stores in settings, so inserting or
// reordering entries shifts the meaning of every stored choice after it.
constexpr std::array<Choice, 11> RollMusic{{
    {"Drum 1", "drum1.wav"},
    {"Drum 2", "drum2.wav"},
    {"Drum 3", "drum3.wav"},
    {"Scroll", "roll.wav"},
    {"Music 1", "music1.wav"},
    {"Music 2", "music2.wav"},
    {"Sound 1", "bg1.wav"},
    {"Sound 2", "bg2.wav"},
    {"Sound 3", "bg3.wav"},
    {"Sound 4", "bg4.wav"},
    {"Sound 5", "bg5.wav"},
}};

constexpr std::array<Choice, 14> DrawMusic{{
    {"Result", "result.wav"},
    {"Applause", "applause.wav"},
    {"Gong", "gong.wav"},
    {"Drum", "win3.wav"},
    {"Rock", "1938.mp3"},
    {"Konami", "konami.mp3"},
    {"Style", "style.mp3"},
    {"Violin", "violin.mp3"},
    {"Sweet", "sweet.mp3"},
    {"Butterfly", "butterfly.mp3"},
    {"Trumpet", "clarino.mp3"},
    {"Army Trumpet", "army clarino.mp3"},
    {"Congratulations", "gongxi.wav"},
    {"Happy Girl", "happy girl.mp3"},
}};

constexpr std::array<Choice, 16> Backgrounds{{
    {"Lucky Tiger", "TIGER.jpg"},
    {"Abstract", "abstract.jpg"},
    {"Pure", "naivete.jpg"},
    {"Lucky", "lucky.jpg"},
    {"Red", "red.jpg"},
    {"Gorgeous", "gorgeous.jpg"},
    {"Blue", "blue.jpg"},
    {"Green", "green.jpg"},
    {"Deep", "deep.jpg"},
    {"Morden", "morden.jpg"},
    {"Nature", "nature.jpg"},
    {"Wedding", "wedding.jpg"},
    {"Merry Christmas", "MerryChristmas.jpg"},
    {"Happy holidays", "happyholiday.jpg"},
    {"Happy New Year", "newyear.jpg"},
    {"Clover", "Clover.jpg"},
}};

// The extra captions follow the table's, so with RollMusic's 11 entries "Custom" gets index 11 and
// "None" index 12.
template<std::size_t N>
QStringList captions(const std::array<Choice, N> &choices, std::initializer_list<const char *> more)
{
    QStringList list;
    for (const Choice &choice : choices)
        list.append(QString::fromUtf8(choice.caption));
    for (const char *caption : more)
        list.append(QString::fromUtf8(caption));
    return list;
}

template<std::size_t N>
QString pathIn(const char *folder, const std::array<Choice, N> &choices, int index, const char *otherwise)
{
    // The index -1, which a group with nothing checked reports, counts as unknown too; Backgrounds
    // index 16 falls back to otherwise, while music with a null otherwise gives an empty string.
    const bool known = index >= 0 && index < int(N);
    if (!known && !otherwise)
        return {};
    return Folders().shipped + QLatin1String(folder) + QLatin1String(known ? choices[index].file : otherwise);
}

}

QStringList RollMusicCaptions()
{
    return captions(RollMusic, {"Custom", "None"});
}

QStringList DrawMusicCaptions()
{
    return captions(DrawMusic, {"Custom", "None"});
}

QStringList BackgroundCaptions()
{
    return captions(Backgrounds, {"Custom"});
}

QString BuiltInRollMusic(int index)
{
    return pathIn("sound/", RollMusic, index, nullptr);
}

QString BuiltInDrawMusic(int index)
{
    return pathIn("sound/", DrawMusic, index, nullptr);
}

QString BackgroundPicturePath(int index)
{
    // "tiger.jpg" on a system that ignores case; here the tiger's own spelling finds the file.
    return pathIn("background/", Backgrounds, index, Backgrounds[0].file);
}

/*
 * Builds the General Options page and copies its caption, raffle mode, skin, background and music
 * choices from and to ProgramSettings, previewing music on a player the dialog lends it. A choice
 * index and the text of its custom edit are resolved together: the Custom index yields the typed
 * text, and any other index yields the built-in file path. That resolved path is both what save()
 * stores and what a preview plays. Selecting a music item previews it at once, so load() can start
 * previews while it sets the stored indices.
 */
#include "settings/dialog/GeneralPage.h"

#include "common/Uglobal.h"
#include "platform/Dialogs.h"
#include "platform/PictureFilters.h"
#include "platform/audio/AudioPlayer.h"
#include "settings/dialog/BuiltInFiles.h"
#include "settings/ProgramSettings.h"
#include "settings/dialog/RadioGroup.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// Makes an icon-only tool button. Because the button has no text, the hint doubles as its
// accessible name, and purpose tells apart buttons that share the same hint.
QToolButton *SpeedButton(QWidget *parent, QStyle::StandardPixmap picture, const QString &hint,
                         const QString &purpose)
{
    auto *button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAccessibleDescription(purpose);
    return button;
}

// Any index other than Custom goes to the built-in table, so None or an index outside the table
// resolves to an empty string.
QString ResolvedRollMusic(int index, const QString &custom)
{
    if (index == CustomRollSoundChoice)
        return custom;
    return BuiltInRollMusic(index);
}

QString ResolvedDrawMusic(int index, const QString &custom)
{
    if (index == CustomDrawSoundChoice)
        return custom;
    return BuiltInDrawMusic(index);
}

}

// The page only keeps the player pointer, which must stay valid for as long as a preview can run.
GeneralPage::GeneralPage(AudioPlayer *previewPlayer, QWidget *parent)
    : QWidget(parent), MediaPlayer3(previewPlayer)
{
    bsSkinRadioGroup1 = new RadioGroup(QStringLiteral("Raffle Mode"),
                                       {QStringLiteral("Photo"), QStringLiteral("Name or Number")}, 2, true, this);
    // The six skins in 3 columns form two rows, and the shown caption gives the group its band.
    bsSkinRadioGroup2 = new RadioGroup(QStringLiteral("Skin"),
                                       {QStringLiteral("Orange"), QStringLiteral("Autumn"), QStringLiteral("Blue Sky"),
                                        QStringLiteral("WinXPSteel"), QStringLiteral("Futura"), QStringLiteral("Ketix")},
                                       3, true, this);

    auto *titleLabel = new QLabel(QStringLiteral("Raffle  Caption"), this);
    bsSkinEditTitle = new QLineEdit(this);
    bsSkinEditTitle->setToolTip(QStringLiteral("Can be modified to suit the window title."));
    titleLabel->setBuddy(bsSkinEditTitle);
    bsSkinCheckRadioBoxCaptionBand =
        new QCheckBox(QStringLiteral("Show the caption and the grade in a band at the top of the picture"), this);

    // The 16 pictures plus Custom make 17 items; in 6 columns that is three rows, the last with
    // five. The caption band is hidden, and the custom row below names the setting.
    bsSkinRadioGroup4 = new RadioGroup(QStringLiteral("Background Picture"), BackgroundCaptions(), 6, false, this);
    bsSkinEditBGP = new QLineEdit(this);
    bsSkinSpeedButton1 = SpeedButton(this, QStyle::SP_DirOpenIcon, QStringLiteral("Choose background"),
                                     QStringLiteral("Background Picture"));

    // The 11 pieces plus Custom and None make 13 items in 6 columns, so "None" at index 12 sits
    // alone on the third row.
    bsSkinRadioGroup3 = new RadioGroup(QStringLiteral("Roll Background Music"), RollMusicCaptions(), 6, false, this);
    bsSkinEdit1 = new QLineEdit(this);
    bsSkinEdit1->setAccessibleDescription(QStringLiteral("Roll Background Music"));
    bsSkinSpeedButton4 = SpeedButton(this, QStyle::SP_DirOpenIcon, QStringLiteral("Choose background music file"),
                                     QStringLiteral("Roll Background Music"));
    bsSkinSpeedButton5 = SpeedButton(this, QStyle::SP_MediaPlay, QStringLiteral("Play sound"),
                                     QStringLiteral("Roll Background Music"));

    // The 14 pieces plus Custom and None make 16 items, two full rows of 8.
    bsSkinRadioGroup5 = new RadioGroup(QStringLiteral("Draw Background Music"), DrawMusicCaptions(), 8, false, this);
    bsSkinEdit2 = new QLineEdit(this);
    bsSkinEdit2->setAccessibleDescription(QStringLiteral("Draw Background Music"));
    bsSkinSpeedButton6 = SpeedButton(this, QStyle::SP_DirOpenIcon, QStringLiteral("Choose background music file"),
                                     QStringLiteral("Draw Background Music"));
    bsSkinSpeedButton7 = SpeedButton(this, QStyle::SP_MediaPlay, QStringLiteral("Play sound"),
                                     QStringLiteral("Draw Background Music"));

    auto *choices = new QHBoxLayout;
    choices->addWidget(bsSkinRadioGroup1, 1);
    choices->addWidget(bsSkinRadioGroup2, 2);
    auto *title = new QHBoxLayout;
    title->addWidget(titleLabel);
    title->addWidget(bsSkinEditTitle, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(title);
    layout->addWidget(bsSkinCheckRadioBoxCaptionBand);
    layout->addWidget(bsSkinRadioGroup4);
    // Each custom row labels its edit and puts the browse button, and for music the play button,
    // to the edit's right.
    layout->addWidget(CustomFileRow(QStringLiteral("Custom background image"), bsSkinEditBGP, {bsSkinSpeedButton1}));
    layout->addWidget(bsSkinRadioGroup3);
    layout->addWidget(CustomFileRow(QStringLiteral("Custom Background Music"), bsSkinEdit1,
                                    {bsSkinSpeedButton4, bsSkinSpeedButton5}));
    layout->addWidget(bsSkinRadioGroup5);
    layout->addWidget(CustomFileRow(QStringLiteral("Custom Background Music"), bsSkinEdit2,
                                    {bsSkinSpeedButton6, bsSkinSpeedButton7}));
    layout->addStretch();

    // Only the two music groups are connected; changing the background, skin or mode selection
    // runs nothing until save().
    connect(bsSkinRadioGroup3, &RadioGroup::itemIndexChanged, this, &GeneralPage::bsSkinRadioGroup3Click);
    connect(bsSkinRadioGroup5, &RadioGroup::itemIndexChanged, this, &GeneralPage::bsSkinRadioGroup5Click);
    connect(bsSkinSpeedButton1, &QToolButton::clicked, this, &GeneralPage::bsSkinSpeedButton1Click);
    connect(bsSkinSpeedButton4, &QToolButton::clicked, this, &GeneralPage::bsSkinSpeedButton4Click);
    connect(bsSkinSpeedButton5, &QToolButton::clicked, this, &GeneralPage::bsSkinSpeedButton5Click);
    connect(bsSkinSpeedButton6, &QToolButton::clicked, this, &GeneralPage::bsSkinSpeedButton6Click);
    connect(bsSkinSpeedButton7, &QToolButton::clicked, this, &GeneralPage::bsSkinSpeedButton7Click);
}

QWidget *GeneralPage::CustomFileRow(const QString &caption, QLineEdit *edit,
                                    std::initializer_list<QToolButton *> buttons)
{
    auto *row = new QWidget(this);
    auto *label = new QLabel(caption, row);
    label->setBuddy(edit);
    auto *layout = new QHBoxLayout(row);
    // Zero margins keep the row's edit aligned with the group boxes above it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(edit, 1);
    for (QToolButton *button : buttons)
        layout->addWidget(button);
    return row;
}

void GeneralPage::load(const ProgramSettings &settings)
{
    bsSkinEditTitle->setText(settings.caption);
    bsSkinCheckRadioBoxCaptionBand->setChecked(settings.captionBand);
    // Selecting an index that is already selected emits nothing and plays nothing. Both groups
    // share one player, so a draw preview stops any roll preview started just before it. While the
    // edits are still empty, a stored Custom choice previews nothing.
    bsSkinRadioGroup3->setItemIndex(settings.rollSoundChoice);
    bsSkinRadioGroup5->setItemIndex(settings.drawSoundChoice);
    bsSkinRadioGroup4->setItemIndex(settings.backgroundChoice);
    // A stored path is the operator's own only where its choice is stored as Custom.
    if (settings.backgroundChoice == CustomBackgroundChoice)
        bsSkinEditBGP->setText(settings.backgroundPath);
    if (settings.drawSoundChoice == CustomDrawSoundChoice)
        bsSkinEdit2->setText(settings.drawSoundPath);
    if (settings.rollSoundChoice == CustomRollSoundChoice)
        bsSkinEdit1->setText(settings.rollSoundPath);
    // The skin and mode groups are not connected, so setting them last changes nothing else on the
    // page.
    bsSkinRadioGroup2->setItemIndex(settings.skinIndex);
    bsSkinRadioGroup1->setItemIndex(settings.mode);
}

void GeneralPage::save(ProgramSettings &settings) const
{
    settings.caption = bsSkinEditTitle->text();
    settings.captionBand = bsSkinCheckRadioBoxCaptionBand->isChecked();
    settings.skinIndex = bsSkinRadioGroup2->itemIndex();
    settings.mode = bsSkinRadioGroup1->itemIndex();
    settings.rollSoundChoice = bsSkinRadioGroup3->itemIndex();
    settings.drawSoundChoice = bsSkinRadioGroup5->itemIndex();
    settings.backgroundChoice = bsSkinRadioGroup4->itemIndex();
    // Custom texts are stored as typed, blanks included.
    settings.rollSoundPath = ResolvedRollMusic(settings.rollSoundChoice, bsSkinEdit1->text());
    settings.drawSoundPath = ResolvedDrawMusic(settings.drawSoundChoice, bsSkinEdit2->text());
    // A built-in background is stored as its full path; an index outside the table stores the
    // tiger picture's path, never an empty one.
    settings.backgroundPath = settings.backgroundChoice == CustomBackgroundChoice
                                  ? bsSkinEditBGP->text()
                                  : BackgroundPicturePath(settings.backgroundChoice);
}

// The method is static and is given the player, so it can preview on any player and not only this
// page's.
void GeneralPage::PreviewSound(const QString &path, AudioPlayer &player, bool loop)
{
    // The preview player has nobody listening for its end, so even a looped preview plays once.
    Q_UNUSED(loop);
    // The isFile test fails for a missing path and for a folder alike, so neither reaches the
    // player.
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return;
    try {
        // Stopping first means clicking through several items leaves only the last one playing.
        if (player.isPlaying())
            player.stop();
        player.play(path);
    } catch (const std::exception &) {
        // A file the player cannot take leaves the preview silent; choosing goes on.
    }
}

// When Custom is picked, the edit's current text is played, so a file browsed to before choosing
// Custom is heard at once.
void GeneralPage::bsSkinRadioGroup3Click()
{
    PreviewSound(ResolvedRollMusic(bsSkinRadioGroup3->itemIndex(), bsSkinEdit1->text()), *MediaPlayer3, true);
}

void GeneralPage::bsSkinRadioGroup5Click()
{
    PreviewSound(ResolvedDrawMusic(bsSkinRadioGroup5->itemIndex(), bsSkinEdit2->text()), *MediaPlayer3, true);
}

// The picture browser opens in the dialog's default folder with the picture filters; a cancelled
// dialog leaves the edit as it was, and nothing previews a picture.
void GeneralPage::bsSkinSpeedButton1Click()
{
    if (const std::optional<QString> file =
            Dialogs::OpenFile(this, QStringLiteral("Open picture"), QString(), PictureFilters()))
        bsSkinEditBGP->setText(*file);
}

// Music browsing starts on the desktop and accepts any file; whether the player can take it is
// found out only at preview, where a failure stays silent.
void GeneralPage::ChooseMusicFile(QLineEdit *edit)
{
    if (const std::optional<QString> file = Dialogs::OpenFile(this, QStringLiteral("Open file"), GetDesktopFolder(),
                                                              {QStringLiteral("All files (*)")}))
        edit->setText(*file);
}

void GeneralPage::bsSkinSpeedButton4Click()
{
    ChooseMusicFile(bsSkinEdit1);
}

// The play buttons preview the edit's text whatever the group selects, so a custom file can be
// heard before Custom is chosen.
void GeneralPage::bsSkinSpeedButton5Click()
{
    PreviewSound(bsSkinEdit1->text(), *MediaPlayer3, true);
}

void GeneralPage::bsSkinSpeedButton6Click()
{
    ChooseMusicFile(bsSkinEdit2);
}

void GeneralPage::bsSkinSpeedButton7Click()
{
    PreviewSound(bsSkinEdit2->text(), *MediaPlayer3, true);
}

#pragma once

#include <QWidget>

struct ProgramSettings;
class AudioPlayer;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class RadioGroup;

// The "General Options" page: caption and its band, raffle mode, skin, background picture,
// roll and draw music. Music choices are previewed on the dialog's own player.
class GeneralPage : public QWidget
{
    Q_OBJECT
public:
    GeneralPage(AudioPlayer *previewPlayer, QWidget *parent = nullptr);

    // Shows the stored choices: the roll music first, then the draw music, each previewed as
    // it changes; the custom paths only afterwards.
    void load(const ProgramSettings &settings);
    // Stores the choices with the paths they resolve to.
    void save(ProgramSettings &settings) const;

    // Plays a file once on the preview player; a blank path or a missing file changes nothing.
    static void PreviewSound(const QString &path, AudioPlayer &player, bool loop);

    void bsSkinRadioGroup3Click();
    void bsSkinRadioGroup5Click();
    void bsSkinSpeedButton1Click();
    void bsSkinSpeedButton4Click();
    void bsSkinSpeedButton5Click();
    void bsSkinSpeedButton6Click();
    void bsSkinSpeedButton7Click();

    RadioGroup *bsSkinRadioGroup1 = nullptr;
    RadioGroup *bsSkinRadioGroup2 = nullptr;
    QLineEdit *bsSkinEditTitle = nullptr;
    // Full screen hides the title bar and the grade box; this band shows both to the room.
    QCheckBox *bsSkinCheckRadioBoxCaptionBand = nullptr;
    RadioGroup *bsSkinRadioGroup4 = nullptr;
    QLineEdit *bsSkinEditBGP = nullptr;
    QToolButton *bsSkinSpeedButton1 = nullptr;
    RadioGroup *bsSkinRadioGroup3 = nullptr;
    QLineEdit *bsSkinEdit1 = nullptr;
    QToolButton *bsSkinSpeedButton4 = nullptr;
    QToolButton *bsSkinSpeedButton5 = nullptr;
    RadioGroup *bsSkinRadioGroup5 = nullptr;
    QLineEdit *bsSkinEdit2 = nullptr;
    QToolButton *bsSkinSpeedButton6 = nullptr;
    QToolButton *bsSkinSpeedButton7 = nullptr;

private:
    QWidget *CustomFileRow(const QString &caption, QLineEdit *edit, std::initializer_list<QToolButton *> buttons);
    void ChooseMusicFile(QLineEdit *edit);

    AudioPlayer *MediaPlayer3 = nullptr;
};

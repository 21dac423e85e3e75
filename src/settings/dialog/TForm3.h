#pragma once

#include <QDialog>

class AudioPlayer;
class FontPage;
class GeneralPage;
class GradePage;
class NamePage;
class PhotoDisplaySettings;
class PhotoPage;
class QPushButton;
class QTabWidget;

// The Options dialog: five pages and the Apply/Cancel bar. It is filled from the settings file
// when created; Apply is the only way anything is written to that file. It owns its preview
// player and is meant to be shown modally, once.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(AudioPlayer *previewPlayer, QWidget *parent = nullptr);
    ~TForm3() override;

    void LoadOptionsSettings(const QString &fileName);
    void LoadFontSettings(const QString &fileName);

    void bsSkinXFormButton1Click();
    void bsSkinXFormButton2Click();

    QTabWidget *bsSkinPageControl1 = nullptr;
    GeneralPage *General = nullptr;
    PhotoDisplaySettings *PhotoSettings = nullptr;
    PhotoPage *Photos = nullptr;
    NamePage *Names = nullptr;
    FontPage *Fonts = nullptr;
    GradePage *Grades = nullptr;
    QPushButton *bsSkinXFormButton1 = nullptr;
    QPushButton *bsSkinXFormButton2 = nullptr;
    AudioPlayer *MediaPlayer3 = nullptr;

    // Closing runs FormClose, whichever way the dialog is left; never while an import runs.
    void done(int result) override;

Q_SIGNALS:
    // Apply has stored whether photos fill their slots; the draw window follows at once.
    void photoStretchApplied(bool stretch);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    void FormKeyDown(int key);
    bool ConfirmedCustomChoices();
    void ImportRunningChanged(bool running);

    // An import run processes events as it goes; nothing may close the dialog under it.
    bool m_importRunning = false;
};

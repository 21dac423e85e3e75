#pragma once

#include "draw/DrawSession.h"
#include "main/MainWindowSettings.h"
#include "platform/SpinEdit.h"
#include "platform/audio/StreamDecoder.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class AudioPlayer;
class CaptionBand;
class DrawLabel;
class PhotoFrames;
class PictureBox;
class Statement;
struct FramePhoto;
struct PhotoFrame;
class QAction;
class QComboBox;
class QImage;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QPushButton;
class QSlider;
class QTimer;

// The draw window: the picture area with the photo slots and the draw text, the bottom bar
// with the draw button and controls, and the whole Start / Draw / Clear Screen cycle.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // The window owns both players: MediaPlayer1 serves the button, DXAudioOut1 the Space key.
    TForm1(AudioPlayer *mediaPlayer, AudioPlayer *streamPlayer, QWidget *parent = nullptr);

    // Draw cycle
    void ActionCJExecute();
    void Timer1Timer();

    // Photo-mode draw
    void RollPhotos();
    void LayoutSlots(int count);
    void NextFlashColour();
    bool CongratulationRunning() const;

    // Name/number-mode draw: up to count lines from the saved queries, or a batch above them.
    void RollNames(int count);
    void RollBatch(int count);

    // Re-initialisation and winner counts
    QString WinnerCountText();
    // Puts the selected grade's count of winners in the grade box's hint.
    // The grade box's order, tally and hint, after the winners of a grade changed.
    void ShowGradeStanding();
    void ShowWinnerCount();

    // Settings
    void LoadSettings(const QString &fileName);

    // Sound
    void StopMusic(AudioPlayer &player);
    void PlaySound(const QString &path, bool loop);
    void StopSound();

    // The window title: while a draw rolls it lists the shown names, one per line.
    void SetCaption(const QString &caption);
    const QString &Caption() const { return m_caption; }

    // Settings of the main window
    const MainWindowSettings &WindowSettings() const { return m_settings; }

    // The draw state, read only: the session keeps it, the window shows it.
    const DrawSession &session() const { return *Session; }
    // The photo roll's frames made ahead (window thread).
    PhotoFrames &Frames() const { return Session->frames(); }
    // Photo mode: whether the next roll tick would find its pictures still being decoded.
    bool PicturesPending();
    // The statement the pre-draw count and the photo recording run on, with its last text.
    const Statement &CountsStatement() const { return ADOQuery1; }

    // The decoder of the sound the Space key plays, none when it plays nothing.
    StreamDecoder CurrentInput() const { return m_currentInput; }
    // Whether that sound starts again when it ends.
    bool LoopSound() const { return m_loopSound; }
    // Makes the Options dialog's preview player; unset, the dialog gets a real one.
    void SetPreviewPlayerFactory(std::function<AudioPlayer *()> make) { m_makePreviewPlayer = std::move(make); }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Draw cycle: the draw button, the roll-number box and the recording in each mode.
    void bsSkinButton1Click();
    void RxSpinEdit1Change();
    void SetSlotsProportional(bool on);
    void RecordPhotoWinners();
    void RecordNameWinners();
    void AnimateCongratulation();

    // Presentation
    void FormShow();
    void FillPrizeGradeList();
    // Grades with prizes left first, in the list's order, then the full ones, greyed; the
    // first is selected, or the one selected before.
    void ArrangeGrades(bool selectFirst);
    // Drawn and left of the selected grade, beside the grade box, when it has a quantity.
    void ShowGradeTally();
    // The roll number becomes what the selected grade has left, as far as the mode can roll.
    void SetRollNumberToPrizesLeft();
    // Start at a full grade, and a draw that would give more prizes than the grade has, ask
    // first; false when the operator says No.
    bool AgreeToStartPastQuantity();
    bool AgreeToRecordPastQuantity();
    bool AskToDrawPastQuantity(const GradeTally &tally, const QString &grade);
    void ActionHelpExecute();
    void ActionFullScreenExecute();
    void ActionShowToolbarExecute();
    void ActionExitExecute();
    void ActionAboutExecute();
    void ActionMDExecute();
    void bsSkinComboBox1MouseEnter();
    void ActionOptionExecute();
    // Shows or hides the caption band as the settings say, with the caption and grade of now.
    void ApplyCaptionBand();

    void PlayMusic(const QString &path, AudioPlayer &player, bool loop);
    void MediaPlayer1Notify();
    void DXAudioOut1Done();

    // Space and Enter that reach the window itself, not the focused button.
    void FormKeyPress(QChar key);
    // Re-initialisation, from its menu entry.
    void ActionInitExecute();
    // Undo of the latest draw of the mode, from its menu entry or Ctrl+Z; not while a roll runs.
    void ActionUndoExecute();
    // The screen after an undo took the winners shown off it: empty, the button at Start.
    void ShowUndoneScreen();
    void FormCreate();
    void CreateControls();
    void CreateToolbarAndMenus();
    void CreateCaptionBand();
    void SetView(bool fullScreen);
    void ArrangeBottomBar();
    // Opens the roll-number box to the counts the current mode can roll.
    void SetRollNumberRange();
    void RecordWinners();
    // No roll runs behind a modal window: a roll in progress is dropped before one opens.
    void StopRollForSecondaryWindow();
    // Says at start when no winner could be recorded in this program folder.
    void AnnounceUnwritableFolder();
    // Shows the engine's notices in their boxes, in order.
    void ShowNotices(const DrawNotices &notices);
    // Shows what the pre-draw step did; false when the action ends there.
    bool ShowPreparation(const DrawSession::Preparation &preparation);
    // Gives the session the draw mode and photo count of the settings.
    void PassDrawSettings();
    // The sizes of the photo slots, slot 1 first.
    QList<QSize> SlotSizes() const;
    void ShowFrame(const PhotoFrame &frame);
    // The title lists the names of the photos in the slots, in slot order.
    void ShowSlotNamesInTitle();
    void ShowPhotoInSlot(int slot, const FramePhoto &photo);
    void ShowSharpened(int slot, int id, const QImage &picture);
    // Slots that grew since their pictures were decoded get them decoded anew.
    void SharpenGrownSlots();
    void StartRollTimer();
    int NextTickDelay();
    void CongratulationStep();
    void EndCongratulation();
    // Empties the slots from the given one on: their pictures and their photo ids.
    void ClearSlotsFrom(int slot);
    // Empties the pictures of the slots from the given one on.
    void ClearSlotPictures(int slot);
    // The grade box is fixed while a roll runs: the draw records the grade of its start.
    void LockGradeWhileRolling();
    // The draw text takes the picture area, as far as the screen's layout of it reaches.
    void PlaceDrawText();
    // The primary screen's size, which every layout of the picture area is made for.
    static QSize ScreenSize();
    PictureBox *Slot(int slot) const { return m_slots[slot - 1]; }

    // Draw state: the session keeps it, the window shows it.
    DrawSession *const Session;
    const bool &DrawOpen;
    const bool &CandidatesFound;
    const std::array<std::optional<int>, SlotCount> &SlotPhotoId;

    // Controls
    QWidget *bsSkinPanel1 = nullptr;
    PictureBox *Image1 = nullptr;
    PictureBox *Image2 = nullptr;
    PictureBox *Image3 = nullptr;
    PictureBox *Image4 = nullptr;
    PictureBox *Image5 = nullptr;
    PictureBox *Image6 = nullptr;
    PictureBox *Image7 = nullptr;
    DrawLabel *LabelWZ = nullptr;
    CaptionBand *Band = nullptr;
    QWidget *bsSkinPanel2 = nullptr;
    QToolBar *bsSkinToolBar1 = nullptr;
    QToolButton *OptionsButton = nullptr;
    QToolButton *WinnerListButton = nullptr;
    QToolButton *HelpButton = nullptr;
    QToolButton *ExitButton = nullptr;
    QMenu *OptionsMenu = nullptr;
    QMenu *HelpMenu = nullptr;
    QMenu *WindowMenu = nullptr;
    QAction *ActionOption = nullptr;
    QAction *ActionInit = nullptr;
    QAction *ActionUndo = nullptr;
    QAction *ActionMD = nullptr;
    QAction *ActionAbout = nullptr;
    QAction *ActionHelp = nullptr;
    QAction *ActionFullScreen = nullptr;
    QAction *ActionShowToolbar = nullptr;
    QAction *ActionExit = nullptr;
    QPushButton *bsSkinButton1 = nullptr;
    SpinEdit *RxSpinEdit1 = nullptr;
    QSlider *bsSkinTrackBar1 = nullptr;
    QComboBox *bsSkinComboBox1 = nullptr;
    QLabel *GradeTallyLabel = nullptr;
    QTimer *Timer1 = nullptr;

    // The statement of the last pre-draw count or photo recording.
    const Statement &ADOQuery1;

    AudioPlayer *MediaPlayer1 = nullptr;
    AudioPlayer *DXAudioOut1 = nullptr;
    StreamDecoder m_currentInput = StreamDecoder::None;
    bool m_loopSound = false;
    std::function<AudioPlayer *()> m_makePreviewPlayer;

    std::array<PictureBox *, SlotCount> m_slots{};
    // The file of the photo each slot shows, for decoding it anew at a new size.
    std::array<QString, SlotCount> m_slotFiles;
    // The name of the photo each slot shows.
    std::array<QString, SlotCount> m_slotNames;
    // The grade selected when the roll started; the draw records this one.
    QString m_rollGrade;
    // The operator agreed at the start of this roll to draw past the grade's quantity.
    bool m_pastQuantityAgreed = false;
    // The grades as the list holds them, before those with prizes left are put first.
    QStringList m_gradeNames;
    QString m_caption;
    bool m_shown = false;

    // The media player restarts its file at the end only while its last start asked for a loop.
    bool m_musicLoops = false;
    QString m_musicFile;
    QString m_soundFile;

    QTimer *m_congratulationTimer = nullptr;
    int m_congratulationSize = 0;

    // The roll's pace: ticks are due one interval apart from the roll's start.
    QElapsedTimer m_rollClock;
    qint64 m_nextTickDue = 0;
    int m_rollInterval = 0;

    MainWindowSettings m_settings;
};

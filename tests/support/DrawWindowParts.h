#pragma once

class CaptionBand;
class DrawLabel;
class PictureBox;
class QAction;
class QComboBox;
class QMenu;
class QObject;
class QPushButton;
class QSlider;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;
class SpinEdit;
class TForm1;

// The draw window's controls, found by their object names as a person finds them by sight.
// A name the window does not have ends the test run at once.
class DrawWindowParts
{
public:
    explicit DrawWindowParts(const TForm1 *form) : m_form(form) {}

    QPushButton *bsSkinButton1() const;
    SpinEdit *RxSpinEdit1() const;
    QSlider *bsSkinTrackBar1() const;
    QComboBox *bsSkinComboBox1() const;
    QTimer *Timer1() const;
    DrawLabel *LabelWZ() const;
    CaptionBand *Band() const;
    QWidget *bsSkinPanel1() const;
    QWidget *bsSkinPanel2() const;
    PictureBox *Image1() const;
    // The photo slot by its number from 1: Image2 .. Image7.
    PictureBox *Slot(int slot) const;

    QToolBar *bsSkinToolBar1() const;
    QToolButton *OptionsButton() const;
    QToolButton *WinnerListButton() const;
    QToolButton *HelpButton() const;
    QToolButton *ExitButton() const;
    QMenu *OptionsMenu() const;
    QMenu *HelpMenu() const;
    QMenu *WindowMenu() const;
    QAction *ActionOption() const;
    QAction *ActionInit() const;
    QAction *ActionUndo() const;
    QAction *ActionJournal() const;
    QAction *ActionMD() const;
    QAction *ActionAbout() const;
    QAction *ActionHelp() const;
    QAction *ActionFullScreen() const;
    QAction *ActionShowToolbar() const;
    QAction *ActionExit() const;

private:
    template <class T> T *part(const char *name) const;

    const TForm1 *m_form;
};

inline DrawWindowParts Find(const TForm1 *form)
{
    return DrawWindowParts(form);
}

inline DrawWindowParts Find(const TForm1 &form)
{
    return DrawWindowParts(&form);
}

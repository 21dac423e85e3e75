/*
 * Finds the draw window's controls by object name so tests can work them. The lookup goes through
 * one template, and every accessor names one control and the type it must have.
 */
#include "support/DrawWindowParts.h"

#include "main/CaptionBand.h"
#include "main/TForm1.h"
#include "platform/DrawLabel.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

template <class T> T *DrawWindowParts::part(const char *name) const
{
    // findChild searches the whole tree below the form; a control of another type does not match.
    T *found = m_form->findChild<T *>(QLatin1String(name));
    // qFatal ends the run, so no accessor ever returns null.
    if (!found)
        qFatal("the draw window has no %s", name);
    return found;
}

QPushButton *DrawWindowParts::bsSkinButton1() const { return part<QPushButton>("bsSkinButton1"); }
SpinEdit *DrawWindowParts::RxSpinEdit1() const { return part<SpinEdit>("RxSpinEdit1"); }
QSlider *DrawWindowParts::bsSkinTrackBar1() const { return part<QSlider>("bsSkinTrackBar1"); }
QComboBox *DrawWindowParts::bsSkinComboBox1() const { return part<QComboBox>("bsSkinComboBox1"); }
QTimer *DrawWindowParts::Timer1() const { return part<QTimer>("Timer1"); }
DrawLabel *DrawWindowParts::LabelWZ() const { return part<DrawLabel>("LabelWZ"); }
CaptionBand *DrawWindowParts::Band() const { return part<CaptionBand>("Band"); }
QWidget *DrawWindowParts::bsSkinPanel1() const { return part<QWidget>("bsSkinPanel1"); }
QWidget *DrawWindowParts::bsSkinPanel2() const { return part<QWidget>("bsSkinPanel2"); }
PictureBox *DrawWindowParts::Image1() const { return part<PictureBox>("Image1"); }

PictureBox *DrawWindowParts::Slot(int slot) const
{
    // Slot(1) looks for "Image2"; Image1 is the separate picture Image1() returns.
    return part<PictureBox>(QStringLiteral("Image%1").arg(slot + 1).toLatin1().constData());
}

QToolBar *DrawWindowParts::bsSkinToolBar1() const { return part<QToolBar>("bsSkinToolBar1"); }
QToolButton *DrawWindowParts::OptionsButton() const { return part<QToolButton>("OptionsButton"); }
QToolButton *DrawWindowParts::WinnerListButton() const { return part<QToolButton>("WinnerListButton"); }
QToolButton *DrawWindowParts::HelpButton() const { return part<QToolButton>("HelpButton"); }
QToolButton *DrawWindowParts::ExitButton() const { return part<QToolButton>("ExitButton"); }
QMenu *DrawWindowParts::OptionsMenu() const { return part<QMenu>("OptionsMenu"); }
QMenu *DrawWindowParts::HelpMenu() const { return part<QMenu>("HelpMenu"); }
QMenu *DrawWindowParts::WindowMenu() const { return part<QMenu>("WindowMenu"); }
QAction *DrawWindowParts::ActionOption() const { return part<QAction>("ActionOption"); }
QAction *DrawWindowParts::ActionInit() const { return part<QAction>("ActionInit"); }
QAction *DrawWindowParts::ActionUndo() const { return part<QAction>("ActionUndo"); }
QAction *DrawWindowParts::ActionJournal() const { return part<QAction>("ActionJournal"); }
QAction *DrawWindowParts::ActionMD() const { return part<QAction>("ActionMD"); }
QAction *DrawWindowParts::ActionAbout() const { return part<QAction>("ActionAbout"); }
QAction *DrawWindowParts::ActionHelp() const { return part<QAction>("ActionHelp"); }
QAction *DrawWindowParts::ActionFullScreen() const { return part<QAction>("ActionFullScreen"); }
QAction *DrawWindowParts::ActionShowToolbar() const { return part<QAction>("ActionShowToolbar"); }
QAction *DrawWindowParts::ActionExit() const { return part<QAction>("ActionExit"); }

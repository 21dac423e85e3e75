/*
 * Builds the draw window's toolbar, its three menus and the actions behind them, and carries out
 * what those actions do. CreateToolbarAndMenus makes each action owned by the window and ties its
 * triggered signal to the matching Execute method. It then puts the actions on the Options, Help
 * and Window menus, and puts the first two menus and the winner list action on toolbar buttons.
 * The journal, about and winner list commands first call StopRollForSecondaryWindow, so no roll
 * keeps ticking behind their modal windows. SetView switches between full screen and the maximised
 * window with its draw controls.
 */
#include "main/TForm1.h"

#include "about/TAboutBox.h"
#include "common/ProgramFolders.h"
#include "common/Uglobal.h"
#include "journal/JournalWindow.h"
#include "platform/MessageBoxes.h"
#include "platform/Shell.h"
#include "platform/ToolbarIcons.h"
#include "winners/TForm2.h"
#include "winners/TFormMDWZ.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

namespace {

// Makes a flat, icon-only button at the end of the toolbar, owned by the toolbar. It never takes
// the focus, so Space and Enter keep reaching the draw button after a click on it.
QToolButton *AddToolButton(QToolBar *toolbar, ToolbarIcons::Picture picture, const QString &hint,
                           const QString &objectName)
{
    auto *button = new QToolButton(toolbar);
    button->setObjectName(objectName);
    button->setIcon(ToolbarIcons::icon(picture));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    toolbar->addWidget(button);
    return button;
}

// The action is owned by the window, so it lives as long as the window does, and it can be found
// by its object name.
QAction *AddAction(QObject *owner, const QString &text, const QString &objectName)
{
    auto *action = new QAction(text, owner);
    action->setObjectName(objectName);
    return action;
}

}

void TForm1::CreateToolbarAndMenus()
{
    bsSkinToolBar1 = new QToolBar(bsSkinPanel2);
    bsSkinToolBar1->setObjectName(QStringLiteral("bsSkinToolBar1"));
    bsSkinToolBar1->setIconSize(QSize(22, 22));
    bsSkinToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A fixed 28 pixels holds the 22-pixel icons inside the 30-pixel bottom bar that resizeEvent
    // lays out.
    bsSkinToolBar1->setFixedHeight(28);

    ActionOption = AddAction(this, QStringLiteral("Optiions"), QStringLiteral("ActionOption"));
    connect(ActionOption, &QAction::triggered, this, [this] { ActionOptionExecute(); });
    ActionInit = AddAction(this, QStringLiteral("initialize"), QStringLiteral("ActionInit"));
    connect(ActionInit, &QAction::triggered, this, [this] { ActionInitExecute(); });
    ActionUndo = AddAction(this, QStringLiteral("Undo last draw"), QStringLiteral("ActionUndo"));
    ActionUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The window holds it too, so that Ctrl+Z works without the menu open.
    addAction(ActionUndo);
    connect(ActionUndo, &QAction::triggered, this, [this] { ActionUndoExecute(); });
    ActionMD = AddAction(this, QStringLiteral("Winner List"), QStringLiteral("ActionMD"));
    connect(ActionMD, &QAction::triggered, this, &TForm1::ActionMDExecute);
    ActionAbout = AddAction(this, QStringLiteral("About"), QStringLiteral("ActionAbout"));
    connect(ActionAbout, &QAction::triggered, this, [this] { ActionAboutExecute(); });
    ActionHelp = AddAction(this, QStringLiteral("help"), QStringLiteral("ActionHelp"));
    connect(ActionHelp, &QAction::triggered, this, [this] { ActionHelpExecute(); });
    ActionFullScreen = AddAction(this, QStringLiteral("Full Screen"), QStringLiteral("ActionFullScreen"));
    connect(ActionFullScreen, &QAction::triggered, this, [this] { ActionFullScreenExecute(); });
    ActionShowToolbar = AddAction(this, QStringLiteral("Show Tool Bar"), QStringLiteral("ActionShowToolbar"));
    connect(ActionShowToolbar, &QAction::triggered, this, [this] { ActionShowToolbarExecute(); });
    ActionExit = AddAction(this, QStringLiteral("exit"), QStringLiteral("ActionExit"));
    connect(ActionExit, &QAction::triggered, this, [this] { ActionExitExecute(); });

    OptionsMenu = new QMenu(this);
    OptionsMenu->setObjectName(QStringLiteral("OptionsMenu"));
    OptionsMenu->addAction(ActionOption);
    OptionsMenu->addAction(ActionInit);
    OptionsMenu->addAction(ActionUndo);
    // Kept local because nothing but the Options menu reaches it again; the window still owns it.
    QAction *ActionJournal = AddAction(this, QStringLiteral("Draw journal"), QStringLiteral("ActionJournal"));
    connect(ActionJournal, &QAction::triggered, this, [this] {
        // The roll stops before the journal opens, so no candidates go on rolling unseen behind
        // the modal window. The window lives on the stack and is gone once exec returns.
        StopRollForSecondaryWindow();
        JournalWindow window(this);
        window.exec();
    });
    OptionsMenu->addAction(ActionJournal);
    HelpMenu = new QMenu(this);
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    HelpMenu->addAction(ActionAbout);
    HelpMenu->addAction(ActionHelp);
    WindowMenu = new QMenu(this);
    WindowMenu->setObjectName(QStringLiteral("WindowMenu"));
    WindowMenu->addAction(ActionFullScreen);
    WindowMenu->addAction(ActionShowToolbar);

    OptionsButton = AddToolButton(bsSkinToolBar1, ToolbarIcons::Picture::Options, QStringLiteral("Options"),
                                  QStringLiteral("OptionsButton"));
    OptionsButton->setMenu(OptionsMenu);
    // InstantPopup opens the menu on a plain click anywhere on the button, not only on an arrow.
    OptionsButton->setPopupMode(QToolButton::InstantPopup);
    WinnerListButton = AddToolButton(bsSkinToolBar1, ToolbarIcons::Picture::WinnerList,
                                     QStringLiteral("Winner List"), QStringLiteral("WinnerListButton"));
    // setDefaultAction makes the button show the action's icon, so the action is given the
    // button's icon first.
    ActionMD->setIcon(WinnerListButton->icon());
    WinnerListButton->setDefaultAction(ActionMD);
    WinnerListButton->setToolTip(QStringLiteral("Winner List"));
    HelpButton = AddToolButton(bsSkinToolBar1, ToolbarIcons::Picture::Help, QStringLiteral("help"),
                               QStringLiteral("HelpButton"));
    HelpButton->setMenu(HelpMenu);
    HelpButton->setPopupMode(QToolButton::InstantPopup);
    ExitButton = AddToolButton(bsSkinToolBar1, ToolbarIcons::Picture::Exit, QStringLiteral("exit"),
                               QStringLiteral("ExitButton"));
    // Closing deletes the window, as it is created with WA_DeleteOnClose.
    connect(ExitButton, &QToolButton::clicked, this, [this] { ActionExitExecute(); });
    bsSkinToolBar1->adjustSize();
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    // In full screen the toolbar is hidden, so this right-click menu is the way back to the
    // toolbar view.
    WindowMenu->popup(event->globalPos());
}

void TForm1::ActionHelpExecute()
{
    AppFolder = ExecutableFolder();
    const QString helpFile = Folders().shipped + QStringLiteral("help.chm");
    // isFile turns down a missing path and also a folder that bears the help file's name.
    if (QFileInfo(helpFile).isFile())
        Shell::OpenDocument(helpFile);
    else
        MessageBoxes::ShowMessage(QStringLiteral("Help document not found,your software is not complete!"));
}

void TForm1::ActionFullScreenExecute()
{
    SetView(true);
}

void TForm1::ActionShowToolbarExecute()
{
    SetView(false);
}

void TForm1::SetView(bool fullScreen)
{
    // The grade choice is saved before the controls hide and the window changes state, then put
    // back afterwards.
    const int grade = bsSkinComboBox1->currentIndex();
    const QList<QWidget *> drawControls = {bsSkinToolBar1, RxSpinEdit1, bsSkinTrackBar1, bsSkinComboBox1};
    for (QWidget *control : drawControls)
        control->setVisible(!fullScreen);
    // Before the first show only the controls change; showing the window is left to its own
    // start-up.
    if (isVisible()) {
        if (fullScreen)
            showFullScreen();
        else
            showMaximized();
    }
    bsSkinComboBox1->setCurrentIndex(grade);
    // ShowGradeTally hides the tally label whenever the grade box is hidden, so the label follows
    // full screen too.
    ShowGradeTally();
}

void TForm1::ActionExitExecute()
{
    close();
}

void TForm1::ActionAboutExecute()
{
    StopRollForSecondaryWindow();
    TAboutBox box(this);
    box.exec();
}

void TForm1::ActionMDExecute()
{
    StopRollForSecondaryWindow();
    // A non-zero DrawMode opens TFormMDWZ, and zero opens TForm2.
    if (DrawMode != 0) {
        TFormMDWZ window(this);
        window.exec();
    } else {
        TForm2 window(this);
        window.exec();
    }
    // A winner marked absent there no longer counts for the grade and frees a place in it.
    ShowGradeStanding();
}

void TForm1::bsSkinComboBox1MouseEnter()
{
    ShowWinnerCount();
}

void TForm1::ShowGradeStanding()
{
    // False keeps the grade that is selected now, while full grades move to the end of the list.
    ArrangeGrades(false);
    ShowWinnerCount();
}

void TForm1::ShowWinnerCount()
{
    const QString count = WinnerCountText();
    // With no count text the hint falls back to the box's first tooltip; a grade with a quantity
    // adds a second line with its drawn and left numbers.
    QString hint = count.isEmpty() ? QStringLiteral("grade of prizes") : count;
    if (const std::optional<GradeTally> tally = Session->gradeTally(bsSkinComboBox1->currentText()))
        hint += QLatin1Char('\n') + tally->drawnAndLeft();
    bsSkinComboBox1->setToolTip(hint);
}

#include "main/TForm1.h"

#include "platform/DrawLabel.h"
#include "platform/MessageBoxes.h"

#include <QPushButton>
#include <QTimer>

void TForm1::ActionUndoExecute()
{
    // Candidates on screen while a roll runs are nobody's winners yet: there is nothing to
    // take back until the draw has stopped.
    if ((DrawOpen && Timer1->isActive()) || Session->step() == DrawSession::Step::Draw)
        return;
    MessageBoxes::RunReportingErrors([this] {
        const DrawSession::Undoable undoable = Session->lastDrawToUndo();
        ShowNotices(undoable.notices);
        if (!undoable.draw)
            return;
        const MessageBoxes::Answer answer =
            MessageBoxes::SkinMessage(MessageBoxes::Kind::Warning, DrawSession::undoQuestion(*undoable.draw),
                                      MessageBoxes::Buttons::YesNoSafe);
        if (answer != MessageBoxes::Answer::Yes)
            return;
        const DrawSession::UndoOutcome outcome = Session->undoLastDraw(*undoable.draw);
        if (outcome.screenCleared)
            ShowUndoneScreen();
        ShowNotices(outcome.notices);
        // The winners given back count for their grade no more: its place, tally and hint change.
        if (outcome.undone)
            ShowGradeStanding();
    });
}

void TForm1::ShowUndoneScreen()
{
    EndCongratulation();
    ClearSlotPictures(1);
    LabelWZ->setVerticalLayout(DrawLabel::VerticalLayout::Centre);
    LabelWZ->setCaption(QString());
    SetCaption(m_settings.WindowCaption);
    bsSkinButton1->setText(Session->caption());
    LockGradeWhileRolling();
}

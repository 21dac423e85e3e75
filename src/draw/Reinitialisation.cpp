/*
 * Window actions that hand work to the draw session: a confirmed restart of the draw, and the
 * winner count text for the class chosen in the combo box.
 */
#include "main/TForm1.h"

#include "platform/MessageBoxes.h"

#include <QComboBox>

void TForm1::ActionInitExecute()
{
    // The roll stops before the question is asked, so it stays stopped even when the answer is No.
    StopRollForSecondaryWindow();
    MessageBoxes::RunReportingErrors([this] {
        const MessageBoxes::Answer answer =
            MessageBoxes::SkinMessage(MessageBoxes::Kind::Warning,
                                      QStringLiteral("Lukcy draw will be completely re-start,Continue?"),
                                      MessageBoxes::Buttons::YesNo);
        if (answer != MessageBoxes::Answer::Yes)
            return;
        ShowNotices(Session->reinitialise());
    });
}

QString TForm1::WinnerCountText()
{
    DrawNotices notices;
    const QString text = Session->winnerCountText(bsSkinComboBox1->currentText(), notices);
    ShowNotices(notices);
    return text;
}

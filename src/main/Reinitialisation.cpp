/*
 * Re-initialises the draw once the operator confirms it. It also gives the winner count text of
 * the selected grade, showing any notices the session raised along the way.
 */
#include "main/TForm1.h"

#include "platform/MessageBoxes.h"

#include <QComboBox>
#include <QTimer>

void TForm1::ActionInitExecute()
{
    MessageBoxes::RunReportingErrors([this] {
        // The roll waits while the question is up and goes on with the candidates it leaves.
        const bool rolling = Timer1->isActive();
        Timer1->stop();
        const MessageBoxes::Answer answer =
            MessageBoxes::SkinMessage(MessageBoxes::Kind::Warning,
                                      QStringLiteral("Lukcy draw will be completely re-start,Continue?"),
                                      MessageBoxes::Buttons::YesNo);
        if (rolling)
            Timer1->start();
        // Only Yes goes on. Rearranging with false keeps the grade selected before rather than the
        // first.
        if (answer != MessageBoxes::Answer::Yes)
            return;
        ShowNotices(Session->reinitialise());
        ArrangeGrades(false);
    });
}

QString TForm1::WinnerCountText()
{
    DrawNotices notices;
    // The session fills notices while it builds the text; they are shown before the text is
    // returned.
    const QString text = Session->winnerCountText(bsSkinComboBox1->currentText(), notices);
    ShowNotices(notices);
    return text;
}

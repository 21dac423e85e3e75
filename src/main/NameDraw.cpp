/*
 * Shows the names the session rolls in name mode on the draw label, in the settings' font, and
 * records their winners through the session's notices.
 */
#include "main/TForm1.h"

#include "platform/DrawLabel.h"


namespace {

void ShowNames(DrawLabel *label, const MainWindowSettings &settings, const QString &names)
{
    // The settings' font is set on every roll, so the names never keep a size or colour the label
    // held before.
    label->setFontColor(settings.DrawFontColor);
    label->setFontSize(settings.DrawFontSize);
    label->setFontName(settings.DrawFontName);
    label->setCaption(names);
}

}

void TForm1::RollNames(int count)
{
    ShowNames(LabelWZ, m_settings, Session->rollNames(count));
}

void TForm1::RollBatch(int count)
{
    ShowNames(LabelWZ, m_settings, Session->rollBatch(count));
}

void TForm1::RecordNameWinners()
{
    ShowNotices(Session->recordNameWinners(m_rollGrade));
}

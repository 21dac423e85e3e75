#include "main/TForm1.h"

#include "platform/DrawLabel.h"


void TForm1::RollNames(int count)
{
    LabelWZ->setFontColor(m_settings.DrawFontColor);
    LabelWZ->setFontSize(m_settings.DrawFontSize);
    LabelWZ->setFontName(m_settings.DrawFontName);
    LabelWZ->setCaption(Session->rollNames(count));
}

void TForm1::RecordNameWinners()
{
    ShowNotices(Session->recordNameWinners(m_rollGrade));
}

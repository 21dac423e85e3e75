#include "main/TForm1.h"

#include "platform/DrawLabel.h"


void TForm1::RollNames(int count)
{
    LabelWZ->setFontColor(DrawFontColor);
    LabelWZ->setFontSize(DrawFontSize);
    LabelWZ->setFontName(DrawFontName);
    LabelWZ->setCaption(Session->rollNames(count));
}

void TForm1::RecordNameWinners()
{
    ShowNotices(Session->recordNameWinners(m_rollGrade));
}

#include "main/TForm1.h"

#include "main/CaptionBand.h"
#include "platform/DrawLabel.h"

#include <QComboBox>

namespace {
// The band takes this part of the screen's height.
const int BandShareOfScreen = 9;
}

void TForm1::CreateCaptionBand()
{
    // Made after the photo slots, so it lies over them.
    Band = new CaptionBand(bsSkinPanel1);
    Band->setObjectName(QStringLiteral("Band"));
    Band->hide();
    connect(bsSkinComboBox1, &QComboBox::currentTextChanged, Band, &CaptionBand::setGrade);
}

void TForm1::ApplyCaptionBand()
{
    Band->setCaption(m_settings.WindowCaption);
    Band->setGrade(bsSkinComboBox1->currentText());
    Band->setFixedHeight(ScreenSize().height() / BandShareOfScreen);
    Band->setVisible(m_settings.ShowCaptionBand);
    // The draw text starts under the band, keeping its bottom edge where it was.
    const int bottom = LabelWZ->y() + LabelWZ->height();
    const int top = m_settings.ShowCaptionBand ? Band->height() : 0;
    LabelWZ->setGeometry(LabelWZ->x(), top, LabelWZ->width(), bottom - top);
}

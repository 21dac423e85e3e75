#include "main/TForm1.h"

#include "common/Uglobal.h"
#include "platform/MessageBoxes.h"
#include "platform/audio/QtAudioPlayer.h"
#include "platform/skin/SkinLoader.h"
#include "settings/TForm3.h"

#include <QDoubleSpinBox>

void TForm1::ActionOptionExecute()
{
    StopRollForSecondaryWindow();
    StopSound();
    {
        TForm3 dialog(MakePreviewPlayer ? MakePreviewPlayer() : new QtAudioPlayer);
        connect(&dialog, &TForm3::photoStretchApplied, this, [this](bool stretch) {
            StretchPhotos = stretch;
            SetSlotsProportional(!stretch);
        });
        dialog.exec();
    }
    // Apply or Cancel alike: the window takes whatever the file now holds.
    MessageBoxes::RunReportingErrors([this] {
        LoadSettings(QStringLiteral("prize.ini"));
        FillPrizeGradeList();
        SetCaption(WindowCaption);
        SkinLoader::applySkin(this, SkinFile);
        SetRollNumberRange();
        LayoutSlots(EffectivePhotoCount());
        ApplyCaptionBand();
    });
}

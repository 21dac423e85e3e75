/*
 * Runs the Options dialog, then reloads the window from the settings file whether the dialog was
 * applied or cancelled, rebuilding the grade list, skin, roll range, slots and caption band in
 * turn.
 */
#include "main/TForm1.h"

#include "common/Uglobal.h"
#include "platform/MessageBoxes.h"
#include "platform/audio/QtAudioPlayer.h"
#include "platform/skin/SkinLoader.h"
#include "settings/dialog/TForm3.h"

#include <QComboBox>

void TForm1::ActionOptionExecute()
{
    StopRollForSecondaryWindow();
    StopSound();
    // Read before the dialog opens, so this grade can be selected again after the list is rebuilt.
    const QString grade = bsSkinComboBox1->currentText();
    bool applied = false;
    {
        // The dialog lives in its own scope, so it is gone before the window reloads; a set
        // factory makes its preview player.
        TForm3 dialog(m_makePreviewPlayer ? m_makePreviewPlayer() : new QtAudioPlayer);
        // Stretching is applied while the dialog is still open: stretched photos make the slots
        // non-proportional.
        connect(&dialog, &TForm3::photoStretchApplied, this, [this](bool stretch) {
            m_settings.StretchPhotos = stretch;
            SetSlotsProportional(!stretch);
        });
        applied = dialog.exec() == QDialog::Accepted;
    }
    // Apply or Cancel alike: the window takes whatever the file now holds.
    MessageBoxes::RunReportingErrors([this, grade, applied] {
        LoadSettings(QStringLiteral("prize.ini"));
        PassDrawSettings();
        FillPrizeGradeList();
        // Apply keeps the grade of the next draw while the list still holds it.
        const int kept = bsSkinComboBox1->findText(grade, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (applied && kept >= 0)
            bsSkinComboBox1->setCurrentIndex(kept);
        SetCaption(m_settings.WindowCaption);
        SkinLoader::applySkin(this, SkinFile);
        SetRollNumberRange();
        SetRollNumberToPrizesLeft();
        // The slots are laid out for the photo count the reloaded settings give, and slots that
        // grew are decoded anew.
        LayoutSlots(EffectivePhotoCount());
        ApplyCaptionBand();
    });
}

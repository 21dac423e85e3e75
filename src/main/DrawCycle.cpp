#include "main/TForm1.h"

#include "common/Uglobal.h"
#include "platform/DrawLabel.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <algorithm>

#include <exception>

void TForm1::ShowNotices(const DrawNotices &notices)
{
    for (const DrawNotice &notice : notices) {
        switch (notice.box) {
        case DrawNotice::Box::Plain:
            MessageBoxes::ShowMessage(notice.text);
            break;
        case DrawNotice::Box::Warning:
            MessageBoxes::SkinMessage(MessageBoxes::Kind::Warning, notice.text);
            break;
        case DrawNotice::Box::Information:
            MessageBoxes::SkinMessage(MessageBoxes::Kind::Information, notice.text);
            break;
        case DrawNotice::Box::Error:
            MessageBoxes::ShowErrorBox(notice.text);
            break;
        }
    }
}

bool TForm1::ShowPreparation(const DrawSession::Preparation &preparation)
{
    ShowNotices(preparation.notices);
    if (preparation.ended())
        return false;
    if (Session->mode() == DrawSession::Mode::Photos) {
        ClearSlotPictures(1);
        LabelWZ->setVerticalLayout(DrawLabel::VerticalLayout::Centre);
    }
    LabelWZ->setCaption(QString());
    if (preparation.result == DrawSession::Preparation::Result::Armed) {
        SetCaption(m_settings.WindowCaption);
        EndCongratulation();
        StopMusic(*MediaPlayer1);
        RxSpinEdit1->setEnabled(true);
    }
    return true;
}

void TForm1::ActionCJExecute()
{
    ShowPreparation(Session->prepare());
}

void TForm1::ClearSlotsFrom(int first)
{
    ClearSlotPictures(first);
    Session->clearPhotosFrom(first);
}

void TForm1::ClearSlotPictures(int first)
{
    for (int slot = first; slot <= SlotCount; ++slot) {
        Slot(slot)->clear();
        m_slotFiles[slot - 1].clear();
        m_slotNames[slot - 1].clear();
    }
}

void TForm1::bsSkinButton1Click()
{
    MessageBoxes::RunReportingErrors([this] {
        if (Session->step() == DrawSession::Step::Start && !AgreeToStartPastQuantity())
            return;
        const DrawSession::StepOutcome outcome = Session->advance();
        switch (outcome.taken) {
        case DrawSession::Step::Start:
            if (!ShowPreparation(outcome.preparation) || !outcome.rollStarts)
                return;
            StartRollTimer();
            StopMusic(*MediaPlayer1);
            PlayMusic(m_settings.RollSoundFile, *MediaPlayer1, true);
            break;
        case DrawSession::Step::Draw:
            bsSkinButton1->setText(Session->caption());
            StopMusic(*MediaPlayer1);
            // Declined, the candidates stay on screen unrecorded.
            if (!AgreeToRecordPastQuantity())
                return;
            PlayMusic(m_settings.DrawSoundFile, *MediaPlayer1, false);
            RecordWinners();
            return;
        case DrawSession::Step::ClearScreen:
            ShowPreparation(outcome.preparation);
            if (outcome.preparation.result == DrawSession::Preparation::Result::Aborted)
                return;
            break;
        }
        bsSkinButton1->setText(Session->caption());
    });
    LockGradeWhileRolling();
}

void TForm1::LockGradeWhileRolling()
{
    bsSkinComboBox1->setEnabled(!(DrawOpen && Timer1->isActive()));
}

void TForm1::RecordWinners()
{
    if (Session->mode() == DrawSession::Mode::Names) {
        RecordNameWinners();
        return;
    }
    RecordPhotoWinners();
    if (ShowCongratulation) {
        AnimateCongratulation();
        update();
    }
}

void TForm1::StopRollForSecondaryWindow()
{
    if (!DrawOpen || !Timer1->isActive())
        return;
    // Nobody saw these candidates drawn, so none of them is recorded, and none stays on screen
    // to be taken for a winner. The draw starts over from the Start step.
    Timer1->stop();
    Session->abandon();
    ClearSlotPictures(1);
    LabelWZ->setCaption(QString());
    SetCaption(m_settings.WindowCaption);
    StopMusic(*MediaPlayer1);
    StopSound();
    bsSkinButton1->setText(Session->caption());
    LockGradeWhileRolling();
}

void TForm1::StartRollTimer()
{
    m_rollGrade = bsSkinComboBox1->currentText();
    m_rollInterval = bsSkinTrackBar1->value();
    m_rollClock.start();
    m_nextTickDue = m_rollInterval;
    Timer1->start(m_rollInterval);
}

// What a tick and its painting cost does not slow the roll down: the next tick is due one
// interval after this one was due. A tick late by more than an interval is not made up for.
int TForm1::NextTickDelay()
{
    const qint64 now = m_rollClock.elapsed();
    m_nextTickDue = qMax(m_nextTickDue + m_rollInterval, now);
    return int(m_nextTickDue - now);
}

void TForm1::Timer1Timer()
{
    // An error that escapes the tick leaves the timer off, so a broken roll cannot flood the
    // screen with error boxes.
    MessageBoxes::RunReportingErrors([this] {
        Timer1->stop();
        if (!DrawOpen)
            return;
        Timer1->start(NextTickDelay());
        try {
            const int count = int(RxSpinEdit1->value());
            if (Session->mode() == DrawSession::Mode::Names && count > SavedQueryMost)
                RollBatch(count);
            else if (Session->mode() == DrawSession::Mode::Names)
                RollNames(count);
            else
                RollPhotos();
        } catch (...) {
            Timer1->stop();
            throw;
        }
    });
    LockGradeWhileRolling();
}

void TForm1::FormKeyPress(QChar key)
{
    MessageBoxes::RunReportingErrors([this, key] {
        if (key == QLatin1Char(' ')) {
            if (!DrawOpen)
                return;
            if (!Timer1->isActive()) {
                if (!AgreeToStartPastQuantity())
                    return;
                StartRollTimer();
                StopSound();
                PlaySound(m_settings.RollSoundFile, true);
            } else {
                Session->closeDraw();
                if (!AgreeToRecordPastQuantity()) {
                    StopSound();
                    return;
                }
                // The room saw these winners: a sound output that fails is reported after
                // they are recorded, never instead of it.
                std::exception_ptr soundFailure;
                try {
                    StopSound();
                    PlaySound(m_settings.DrawSoundFile, false);
                } catch (...) {
                    soundFailure = std::current_exception();
                }
                RecordWinners();
                if (soundFailure)
                    std::rethrow_exception(soundFailure);
            }
        } else if (key == QLatin1Char('\r')) {
            ActionCJExecute();
        }
    });
    LockGradeWhileRolling();
}

void TForm1::RxSpinEdit1Change()
{
    if (Session->mode() == DrawSession::Mode::Names)
        return;
    PhotoCount = int(RxSpinEdit1->value());
    const int count = EffectivePhotoCount();
    LayoutSlots(count);
    // Until the next frame is ready, the photos past the new count are no longer part of the
    // roll, and the session lets them go; the title no longer names them either.
    const bool shownPast = std::any_of(SlotPhotoId.begin() + qMin(count, SlotCount), SlotPhotoId.end(),
                                       [](const std::optional<int> &id) { return id.has_value(); });
    Session->setPhotoCount(count);
    if (!DrawOpen)
        return;
    ClearSlotPictures(count + 1);
    if (shownPast)
        ShowSlotNamesInTitle();
}

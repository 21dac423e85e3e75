#include "main/TForm1.h"

#include "common/Colors.h"
#include "common/Uglobal.h"
#include "platform/pictures/SlotPictures.h"
#include "platform/DrawLabel.h"
#include "platform/PictureBox.h"

#include <QRegion>
#include <QTimer>

namespace {
const int LargestCongratulationSize = 130;
}

void TForm1::RollPhotos()
{
    const DrawSession::PhotoTick tick = Session->rollPhotos(SlotSizes(), Slot(1)->proportional());
    if (tick.shown)
        ShowFrame(tick.frame);
    if (tick.notices.isEmpty())
        return;
    // No tick may run while its box waits for the operator.
    const bool rolling = Timer1->isActive();
    Timer1->stop();
    ShowNotices(tick.notices);
    if (rolling)
        Timer1->start();
}

bool TForm1::PicturesPending()
{
    return Session->picturesPending(SlotSizes(), Slot(1)->proportional());
}

QList<QSize> TForm1::SlotSizes() const
{
    QList<QSize> sizes;
    for (const PictureBox *box : m_slots)
        sizes.append(box->size());
    return sizes;
}

void TForm1::ShowFrame(const PhotoFrame &frame)
{
    for (int slot = 1; slot <= frame.photos.size(); ++slot)
        ShowPhotoInSlot(slot, frame.photos[slot - 1]);
    // A slot this tick did not fill holds no photo, so it must not show an earlier one.
    ClearSlotPictures(int(frame.photos.size()) + 1);
    // The slots are painted now rather than at the next turn of the event loop, and the title
    // follows at once: the room never sees the names of one frame over the photos of another.
    QRegion slots;
    for (const PictureBox *box : m_slots)
        if (box->isVisible())
            slots += box->geometry();
    bsSkinPanel1->repaint(slots);
    ShowSlotNamesInTitle();
}

void TForm1::ShowSlotNamesInTitle()
{
    QString names;
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (SlotPhotoId[slot - 1])
            names = names.isEmpty() ? m_slotNames[slot - 1] : names + QLatin1Char('\r') + m_slotNames[slot - 1];
    // The title changes once a tick: each change is a round of window-system traffic.
    SetCaption(names);
}

void TForm1::ShowPhotoInSlot(int slot, const FramePhoto &photo)
{
    PictureBox *box = Slot(slot);
    // The slot holds this photo now: without a readable picture it shows the name rather
    // than someone else's picture.
    if (photo.picture.isNull())
        box->showPlaceholder(photo.name);
    else
        box->setPicture(photo.picture);
    m_slotFiles[slot - 1] = photo.fileName;
    m_slotNames[slot - 1] = photo.name;
}

void TForm1::SharpenGrownSlots()
{
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const PictureBox *box = Slot(slot);
        const std::optional<int> id = SlotPhotoId[slot - 1];
        if (!id || !box->hasPicture() || box->isHidden())
            continue;
        const QSize wanted = SlotPictures::fittedSize(box->picture().size(), box->size(), box->proportional());
        if (wanted.width() > box->picture().width() || wanted.height() > box->picture().height())
            Session->frames().sharpen(slot, *id, m_slotFiles[slot - 1], box->size(), box->proportional());
    }
}

void TForm1::ShowSharpened(int slot, int id, const QImage &picture)
{
    if (SlotPhotoId[slot - 1] == id)
        Slot(slot)->setPicture(picture);
}

void TForm1::LayoutSlots(int count)
{
    const QSize screen = ScreenSize();
    const int sw = screen.width();
    const int sh = screen.height();
    QList<QRect> rects;
    switch (count) {
    case 1:
        rects = {{0, 0, sw, sh}};
        break;
    case 2:
        rects = {{0, 0, sw / 2, sh}, {sw / 2, 0, sw / 2, sh}};
        break;
    case 3:
    case 4: {
        const int w = sw / 2, h = sh / 2;
        rects = {{0, 0, w, h}, {w, 0, w, h}, {0, h, w, h}, {w, h, w, h}};
        break;
    }
    case 5:
    case 6: {
        const int w = sw / 3, h = sh / 2;
        rects = {{0, 0, w, h}, {w, 0, w, h}, {2 * w, 0, w, h}, {0, h, w, h}, {w, h, w, h}, {2 * w, h, w, h}};
        break;
    }
    default:
        return;
    }
    Image1->setGeometry(0, 0, sw, sh);
    for (int slot = 1; slot <= SlotCount; ++slot) {
        PictureBox *box = Slot(slot);
        if (slot <= rects.size()) {
            box->setGeometry(rects[slot - 1]);
            box->show();
        } else {
            box->hide();
        }
    }
    LabelWZ->raise();
    SharpenGrownSlots();
}

void TForm1::SetSlotsProportional(bool on)
{
    for (PictureBox *box : m_slots)
        box->setProportional(on);
}

void TForm1::RecordPhotoWinners()
{
    ShowNotices(Session->recordPhotoWinners(m_rollGrade));
}

void TForm1::AnimateCongratulation()
{
    EndCongratulation();
    const QString names = m_caption;
    LabelWZ->setFontName(m_settings.DrawFontName);
    LabelWZ->setFontSize(m_settings.DrawFontSize);
    LabelWZ->setFontColor(m_settings.DrawFontColor);
    LabelWZ->setVerticalLayout(DrawLabel::VerticalLayout::Bottom);
    QString text = CongratulationText1;
    if (CongratulationShowsNames)
        text += QLatin1Char('\r') + names;
    text += QLatin1Char('\r') + CongratulationText2;
    if (CongratulationShowsGrade)
        text += QLatin1Char(' ') + m_rollGrade + QLatin1Char('!');
    LabelWZ->setCaption(text);
    LabelWZ->setFontColor(ValueFromColor(QColor(255, 0, 0)));
    // The growth runs on a timer so the window stays live: the roll timer, the button and the
    // keys all work meanwhile, and arming a new draw ends it.
    m_congratulationSize = 1;
    CongratulationStep();
    if (m_congratulationSize > 0)
        m_congratulationTimer->start();
}

void TForm1::CongratulationStep()
{
    LabelWZ->setFontSize(m_congratulationSize);
    NextFlashColour();
    LabelWZ->repaint();
    if (DrawOpen || ++m_congratulationSize > LargestCongratulationSize)
        EndCongratulation();
}

bool TForm1::CongratulationRunning() const
{
    return m_congratulationSize > 0;
}

void TForm1::EndCongratulation()
{
    if (m_congratulationSize == 0)
        return;
    m_congratulationTimer->stop();
    m_congratulationSize = 0;
    LabelWZ->setFontColor(m_settings.DrawFontColor);
    LabelWZ->setFontSize(m_settings.DrawFontSize);
}

void TForm1::NextFlashColour()
{
    static const QColor cycle[] = {QColor(255, 0, 0),   QColor(255, 255, 0), QColor(0, 128, 0),
                                   QColor(0, 0, 255),   QColor(128, 0, 0),   QColor(128, 128, 0),
                                   QColor(0, 0, 128)};
    const int count = int(std::size(cycle));
    const QColor current = ColorFromValue(LabelWZ->fontColor());
    for (int i = 0; i < count; ++i) {
        if (cycle[i] == current) {
            LabelWZ->setFontColor(ValueFromColor(cycle[(i + 1) % count]));
            return;
        }
    }
}
